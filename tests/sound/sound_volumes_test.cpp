/*
 * Checks that a volume set for one kind of sound reaches the sounds already playing and those
 * started later, lasts in the preferences file, and holds through muting. The tests start sounds
 * on the headless engine, step a frame so that they play, then compare their actual volume with
 * the set value, times the duck gain where speech lowers it. Preferences are forgotten before and
 * after each test, because they are shared by the whole process.
 */
#include "sound/sound_volumes.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/preferences.h"
#include "tests/sound/sound_fixture.h"

namespace {

using Kind = SoundVolumes::Kind;

class SoundVolumesTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    engine::Preferences::Forget();
  }
  void TearDown() override {
    engine::Preferences::Forget();  // later tests read their own folder's
    ManagerSound::MUTED = false;
    SoundFixture::TearDown();
  }
  nlohmann::json Kept() const {
    std::ifstream in(tempDir_ / "data" / "preferences.json");
    // Exceptions are off, so a missing or broken file gives a discarded value here; calling
    // value() on it then throws, which fails the test.
    return nlohmann::json::parse(in, nullptr, false);
  }
};

TEST_F(SoundVolumesTest, EachVolumeReachesThePlayingSoundsOfItsKindAndIsKept) {
  auto music = ManagerSound::PlayBackground(Clip("music"));
  auto pop   = ManagerSound::PlayEffect(Clip("pop"));
  auto hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  // One frame starts all three. Pop lasts 15 frames (0.25 s), so its handle is still good for the
  // checks below.
  Frames(1);
  ASSERT_TRUE(Playing(music) && Playing(pop) && Playing(hello));

  SoundVolumes::Set(Kind::Music, 0.25f);
  SoundVolumes::Set(Kind::Effects, 0.5f);
  SoundVolumes::Set(Kind::Voice, 0.75f);
  // Under the speech that plays, music and effects are also ducked.
  const float musicDuck = ManagerSound::DuckGain(ManagerSound::TYPE_BACKGROUND);
  const float effectDuck = ManagerSound::DuckGain(ManagerSound::TYPE_EFFECT);
  EXPECT_FLOAT_EQ(music->volume(), 0.25f * musicDuck);
  EXPECT_FLOAT_EQ(pop->volume(), 0.5f * effectDuck);
  EXPECT_FLOAT_EQ(hello->volume(), 0.75f);
  // A sound started afterwards gets its kind's volume too.
  auto horn = ManagerSound::PlayEffect(Clip("horn"));
  Frames(1);
  EXPECT_FLOAT_EQ(horn->volume(), 0.5f * ManagerSound::DuckGain(ManagerSound::TYPE_EFFECT));

  SoundVolumes::Set(Kind::Voice, 7);  // out of range: clamped
  EXPECT_FLOAT_EQ(hello->volume(), 1.0f);
  nlohmann::json kept = Kept();
  // These values are exact in binary, so they survive float to JSON unchanged; the -1 default
  // makes a missing key fail.
  EXPECT_DOUBLE_EQ(kept.value("musicVolume", -1.0), 0.25);
  EXPECT_DOUBLE_EQ(kept.value("effectsVolume", -1.0), 0.5);
  EXPECT_DOUBLE_EQ(kept.value("voiceVolume", -1.0), 1.0);
}

// The next run reads them back from the file and starts its sounds at them.
TEST_F(SoundVolumesTest, TheKeptVolumesComeBackInTheNextRun) {
  SoundVolumes::Set(Kind::Music, 0.3f);
  SoundVolumes::Set(Kind::Effects, 0.0f);
  engine::Preferences::Forget();
  ManagerSound::Init(template_);  // the next start-up: every volume full again
  // Must come after Init, which would otherwise put full volumes over the kept ones.
  SoundVolumes::Apply();
  EXPECT_FLOAT_EQ(SoundVolumes::Get(Kind::Music), 0.3f);
  auto music = ManagerSound::PlayBackground(Clip("music"));
  auto pop   = ManagerSound::PlayEffect(Clip("pop"));
  auto hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  Frames(1);
  EXPECT_FLOAT_EQ(music->volume(), 0.3f * ManagerSound::DuckGain(ManagerSound::TYPE_BACKGROUND));
  EXPECT_FLOAT_EQ(pop->volume(), 0.0f);
  EXPECT_FLOAT_EQ(hello->volume(), 1.0f) << "never set: full";
}

TEST_F(SoundVolumesTest, MuteSilencesTheMusicAndGivesItBackAtItsVolume) {
  auto music = ManagerSound::PlayBackground(Clip("music"));
  Frames(1);
  SoundVolumes::Set(Kind::Music, 0.4f);
  // Mute toggles and returns the new state: true when now muted.
  EXPECT_TRUE(ManagerSound::Mute());
  EXPECT_EQ(music->volume(), 0.0f);
  SoundVolumes::Set(Kind::Music, 0.6f);  // changed while muted: kept, still silent
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_FALSE(ManagerSound::Mute());
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

}  // namespace
