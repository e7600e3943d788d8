// The cooked tree's sounds: every narration clip of the table in every language folder, the shared
// effects and the two tunes, each decoded and checked by number (present, long enough, at the
// loudness of its kind, peaks under -1 dBFS), and the tunes' loops checked for a click at the seam.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/content/decoded_clip.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCooked = RAILBURY_ASSETS_DIR;
const fs::path kTable  = fs::path(RAILBURY_SOURCE_ASSETS_DIR) / "narration" / "lines.json";

const char* const kLanguages[] = {"br", "es", "en", "it", "de", "fr", "ru", "pt", "la", "pl"};

struct Level {
  double minSeconds, maxSeconds;
  double minLufs, maxLufs;  // integrated loudness the cook set (a silent or broken file is far under)
};

// Decodes a cooked file and checks it against the level; failures name the file.
void ExpectAudible(const fs::path& file, const Level& level) {
  SCOPED_TRACE(file.string());
  ASSERT_TRUE(fs::exists(file)) << "missing";
  std::string                error;
  std::optional<DecodedClip> clip = DecodeClip(file.string(), &error);
  ASSERT_TRUE(clip) << "not readable: " << error;
  EXPECT_GE(clip->seconds(), level.minSeconds);
  EXPECT_LE(clip->seconds(), level.maxSeconds);
  EXPECT_LT(clip->peak(), 0.9f) << "peaks above -1 dBFS: the mix has no room for them";
  double lufs = listening::IntegratedLoudness(AsSound(*clip));
  EXPECT_GE(lufs, level.minLufs) << "too quiet for its kind";
  EXPECT_LE(lufs, level.maxLufs) << "too loud for its kind";
}

TEST(CookedNarration, EveryClipOfTheTableIsSpokenInEveryLanguage) {
  std::ifstream in(kTable);
  ASSERT_TRUE(in) << "no narration table at " << kTable;
  nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(table.is_object()) << kTable << " is not a JSON object";
  ASSERT_FALSE(table.empty());
  for (const auto& [clip, texts] : table.items()) {
    for (const char* code : kLanguages) {
      ExpectAudible(kCooked / "Narrations" / code / (clip + ".ogg"), {0.2, 30.0, -17.0, -15.0});
    }
  }
}

TEST(CookedSounds, EverySharedEffectIsShortAudibleAndUnclipped) {
  const char* const names[] = {"goodAnswer",      "wrongAnswer", "scorePointsSound", "levelUp", "crowd",
                               "coins",           "clickButtonMenu", "cardFlip",     "cameraClick"};
  for (const char* name : names) {
    ExpectAudible(kCooked / "Sounds" / (std::string(name) + ".ogg"), {0.05, 2.5, -21.0, -16.5});
  }
}

TEST(CookedMusic, EachTuneIsALoopOfHalfAMinuteToAMinute) {
  for (const char* name : {"lobby", "menu"}) {
    ExpectAudible(kCooked / "Music" / (std::string(name) + ".ogg"), {30.0, 60.0, -24.5, -23.5});
  }
}

// Played on repeat, the step from the last sample to the first must look like any other step
// next to it; a loop cut without its tail folded back jumps there and clicks.
TEST(CookedMusic, TheLoopSeamHasNoJump) {
  for (const char* name : {"lobby", "menu"}) {
    fs::path file = kCooked / "Music" / (std::string(name) + ".ogg");
    SCOPED_TRACE(file.string());
    std::string                error;
    std::optional<DecodedClip> clip = DecodeClip(file.string(), &error);
    ASSERT_TRUE(clip) << error;
    std::size_t n = clip->frames();
    ASSERT_GT(n, 4u);
    for (int ch = 0; ch < clip->channels; ++ch) {
      float before = std::fabs(clip->at(n - 1, ch) - clip->at(n - 2, ch));
      float after  = std::fabs(clip->at(1, ch) - clip->at(0, ch));
      float seam   = std::fabs(clip->at(0, ch) - clip->at(n - 1, ch));
      EXPECT_LE(seam, 4 * std::max(before, after) + 0.005f)
          << "channel " << ch << ": last " << clip->at(n - 1, ch) << ", first " << clip->at(0, ch);
    }
  }
}

}  // namespace
