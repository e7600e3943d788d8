// The narration's voices, by listening: every line of the table is spoken in its speaker's voice
// (each clip's pitch inside its own speaker's range), the four speakers' pitches lie apart in
// every language, and the pace suits small children (110-125 words a minute). Also the loudness meter the cook uses,
// against reference tones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/decoded_clip.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCooked = RAILBURY_ASSETS_DIR;
const fs::path kSource = fs::path(RAILBURY_SOURCE_ASSETS_DIR) / "narration";

const char* const kLanguages[] = {"br", "es", "en", "it", "de", "fr", "ru", "pt", "la", "pl"};
// Lowest to highest: the hosts' voices must not be mistaken for one another or the narrator.
const char* const kSpeakers[] = {"Varrow", "Gandle", "narrator", "Pimsy"};

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

listening::Sound Decode(const fs::path& file) {
  std::string error;
  auto        clip = DecodeClip(file.string(), &error);
  EXPECT_TRUE(clip) << error;
  return clip ? AsSound(*clip) : listening::Sound{};
}

int Words(const std::string& text) {
  std::istringstream in(text);
  int                n = 0;
  for (std::string w; in >> w;) n += w.find_first_not_of("!?.,;:¡¿-") != std::string::npos;
  return n;
}

// Each clip is decoded once for both: its voice, and the pace of the language's long lines.
TEST(NarrationVoices, EveryLineIsInItsSpeakersVoiceTheSpeakersLieApartAndThePaceSuitsSmallChildren) {
  nlohmann::json table = ReadJson(kSource / "lines.json");
  ASSERT_TRUE(table.is_object());
  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    // The median pitch of each clip, by its speaker.
    std::map<std::string, std::vector<std::pair<std::string, double>>> clips;
    std::map<std::string, std::vector<double>>                         frames;
    int                                                                words   = 0;
    double                                                             seconds = 0;
    for (const auto& [clip, entry] : table.items()) {
      const std::string speaker = entry.value("speaker", "");
      ASSERT_FALSE(speaker.empty()) << clip << " has no speaker";
      listening::Sound sound = Decode(kCooked / "Narrations" / code / (clip + ".ogg"));
      // A clip's length takes in its pauses, so the lines of ten words or more tell the pace.
      if (int n = Words(entry.value(code, "")); n >= 10) words += n, seconds += sound.seconds();
      sound.samples.resize(std::min(sound.samples.size(), std::size_t(sound.rate * sound.channels * 2)));  // 2 s tell
      auto f0 = listening::PitchTrack(sound);
      if (f0.size() < 10) continue;  // too short to say ("Six!")
      clips[speaker].emplace_back(clip, listening::Percentile(f0, 0.5));
      frames[speaker].insert(frames[speaker].end(), f0.begin(), f0.end());
    }
    ASSERT_GT(seconds, 0);
    EXPECT_NEAR(words / seconds * 60, 118, 14) << "words a minute (110-125 wanted, with a margin for punctuation)";

    std::map<std::string, double> median, low, high;
    for (const char* s : kSpeakers) {
      ASSERT_FALSE(frames[s].empty()) << s << " says nothing long enough to hear";
      median[s] = listening::Percentile(frames[s], 0.5);
      low[s]    = listening::Percentile(frames[s], 0.05);
      high[s]   = listening::Percentile(frames[s], 0.95);
    }
    for (std::size_t i = 0; i + 1 < std::size(kSpeakers); ++i) {
      // At least three semitones between neighbours.
      EXPECT_GT(median[kSpeakers[i + 1]], median[kSpeakers[i]] * 1.19)
          << kSpeakers[i] << " at " << median[kSpeakers[i]] << " Hz, " << kSpeakers[i + 1] << " at "
          << median[kSpeakers[i + 1]] << " Hz";
    }
    // A clip in another speaker's voice lands outside its own speaker's range (the narrator's is
    // the widest: it exclaims); a host's line must also be nearer its host than anyone else.
    for (const auto& [speaker, list] : clips)
      for (const auto& [clip, f0] : list) {
        EXPECT_GE(f0, low[speaker]) << clip << " (" << speaker << ") at " << f0 << " Hz";
        EXPECT_LE(f0, high[speaker]) << clip << " (" << speaker << ") at " << f0 << " Hz";
        if (speaker == "narrator") continue;
        for (const char* s : kSpeakers)
          EXPECT_LE(std::fabs(std::log(f0 / median[speaker])), std::fabs(std::log(f0 / median[s])))
              << clip << " at " << f0 << " Hz sounds more like " << s;
      }
  }
}

TEST(NarrationVoices, EachLanguageGivesEachSpeakerAVoiceOfItsOwn) {
  nlohmann::json voices = ReadJson(kSource / "voices.json");
  ASSERT_TRUE(voices.is_object());
  for (const char* code : kLanguages) {
    std::map<std::string, std::string> seen;
    for (const char* s : kSpeakers) {
      const auto& v = voices[code][s];
      ASSERT_TRUE(v.is_object()) << code << " " << s;
      std::string key = v.value("voice", "") + " " + std::to_string(v.value("pitch", -1));
      EXPECT_TRUE(seen.emplace(key, s).second) << code << ": " << s << " sounds like " << seen[key];
      EXPECT_NE(v.value("voice", "").find('+'), std::string::npos) << code << " " << s << " has no variant";
    }
  }
}

listening::Sound Tone(double amplitude, double hz, double seconds, int channels) {
  listening::Sound s{48000, channels, {}};
  for (int i = 0; i < int(seconds * 48000); ++i)
    for (int c = 0; c < channels; ++c) s.samples.push_back(float(amplitude * std::sin(2 * std::numbers::pi * hz * i / 48000)));
  return s;
}

TEST(LoudnessMeter, MeasuresReferenceTonesAndLevelsUnderTheCeiling) {
  // A 1 kHz sine at full scale in one channel reads -3.01 LUFS; in two, 0 LU more.
  EXPECT_NEAR(listening::IntegratedLoudness(Tone(1.0, 997, 3, 1)), -3.01, 0.1);
  EXPECT_NEAR(listening::IntegratedLoudness(Tone(0.1, 997, 3, 2)), -20.0, 0.1);
  EXPECT_LE(listening::IntegratedLoudness(Tone(0.0, 997, 3, 1)), -70) << "silence";
  EXPECT_NEAR(listening::IntegratedLoudness(Tone(0.1, 997, 0.1, 1)), -23.0, 0.2) << "a click is one block";

  // A quiet tone with a loud burst: brought to the target, the burst limited.
  listening::Sound s = Tone(0.05, 440, 3, 1);
  for (int i = 48000; i < 48000 + 480; ++i) s.samples[std::size_t(i)] *= 18;
  listening::Sound out = listening::Leveled(s, -16, -2);
  EXPECT_NEAR(listening::IntegratedLoudness(out), -16, 0.3);
  EXPECT_LE(listening::PeakDb(out), -2 + 0.01);
}

TEST(PitchTrack, FindsTheFundamentalAndNotAMultiple) {
  listening::Sound s = Tone(0.3, 110, 1, 1);
  for (std::size_t i = 0; i < s.samples.size(); ++i)  // a strong second harmonic
    s.samples[i] += float(0.25 * std::sin(2 * std::numbers::pi * 220 * double(i) / 48000));
  EXPECT_NEAR(listening::Percentile(listening::PitchTrack(s), 0.5), 110, 3);
  EXPECT_NEAR(listening::Percentile(listening::PitchTrack(Tone(0.3, 300, 1, 1)), 0.5), 300, 8);
  EXPECT_TRUE(listening::PitchTrack(Tone(0, 300, 1, 1)).empty());
}

}  // namespace
