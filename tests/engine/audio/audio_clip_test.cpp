#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <fstream>
#include <ostream>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_internal.h"
#include "tests/engine/audio/test_sounds.h"
#include "tests/engine/engine_fixture.h"
#include "engine/platform/resources.h"

namespace {

using engine::AudioClip;
using engine::Resources;

struct WavCase {
  int    freq, channels;
  double seconds;
};

void PrintTo(const WavCase& c, std::ostream* os) {
  *os << c.seconds << " s at " << c.freq << " Hz, " << c.channels << " channel(s)";
}

class AudioClipTest : public EngineFixture, public ::testing::WithParamInterface<WavCase> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = tempDir_ / "assets";
    std::filesystem::create_directories(assets_);
    Resources::SetRoot(assets_.string());
  }
  std::filesystem::path assets_;
};

// The file's own format differs from the device's: the length must come out the same.
TEST_P(AudioClipTest, WavLengthInSeconds) {
  const WavCase c = GetParam();
  test_sounds::WriteWav(assets_ / "Sounds/tone.wav", c.seconds, c.freq, c.channels);
  ASSERT_TRUE(engine::Audio::isOpen());
  auto clip = Resources::LoadClip("Sounds/tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Sounds/tone");
  EXPECT_NEAR(clip->length(), c.seconds, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipTest,
                         ::testing::Values(WavCase{44100, 1, 0.5}, WavCase{44100, 2, 0.5}, WavCase{22050, 1, 0.25},
                                           WavCase{48000, 2, 1.5}));

TEST_F(AudioClipTest, OggLengthInSeconds) {
  if (!test_sounds::HaveOggenc()) GTEST_SKIP() << "oggenc (vorbis-tools) is not installed";
  ASSERT_TRUE(test_sounds::WriteOgg(assets_ / "Sounds/tone.ogg", 0.5));
  auto clip = Resources::LoadClip("Sounds/tone");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5, 0.002);
}

TEST_F(AudioClipTest, OggPreferredOverWav) {
  if (!test_sounds::HaveOggenc()) GTEST_SKIP() << "oggenc (vorbis-tools) is not installed";
  ASSERT_TRUE(test_sounds::WriteOgg(assets_ / "Sounds/tone.ogg", 0.75));
  test_sounds::WriteWav(assets_ / "Sounds/tone.wav", 0.25);
  auto clip = Resources::LoadClip("Sounds/tone");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.75, 0.002);
}

TEST_F(AudioClipTest, DamagedFileIsAWarningAndNull) {
  std::filesystem::create_directories(assets_ / "Sounds");
  std::ofstream(assets_ / "Sounds/broken.wav") << "RIFF but not really a wave file";
  EXPECT_FALSE(Resources::LoadClip("Sounds/broken"));
  EXPECT_TRUE(Logged("Clip not readable: Sounds/broken"));
}

TEST_F(AudioClipTest, CachedUntilUnloaded) {
  test_sounds::WriteWav(assets_ / "Sounds/tone.wav", 0.5);
  auto first = Resources::LoadClip("Sounds/tone");
  ASSERT_TRUE(first);
  EXPECT_EQ(Resources::LoadClip("Sounds/tone"), first);
  Resources::UnloadAll();
  auto again = Resources::LoadClip("Sounds/tone");
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
}

// With no device, lengths are read from the files' headers and nothing is decoded.
TEST_F(AudioClipTest, LengthsKnownWithoutADevice) {
  test_sounds::WriteWav(assets_ / "tone.wav", 0.5, 22050, 2);
  bool ogg = test_sounds::HaveOggenc() && test_sounds::WriteOgg(assets_ / "tone.ogg", 0.5);
  std::ofstream(assets_ / "junk.wav") << "not a sound";
  engine::Audio::Shutdown();
  ASSERT_FALSE(engine::Audio::isOpen());

  auto wav = AudioClip::Load((assets_ / "tone.wav").string(), "tone");
  ASSERT_TRUE(wav);
  EXPECT_NEAR(wav->length(), 0.5, 1e-4);
  if (ogg) {
    auto vorbis = AudioClip::Load((assets_ / "tone.ogg").string(), "tone");
    ASSERT_TRUE(vorbis);
    EXPECT_NEAR(vorbis->length(), 0.5, 1e-4);
  }
  EXPECT_FALSE(AudioClip::Load((assets_ / "junk.wav").string(), "junk"));
  EXPECT_TRUE(Logged("Clip not readable: junk"));
}

// A clip kept across a device shut-down is decoded again by the next device.
TEST_F(AudioClipTest, ClipOutlivesTheDevice) {
  test_sounds::WriteWav(assets_ / "tone.wav", 0.5);
  auto clip = Resources::LoadClip("tone");
  ASSERT_TRUE(clip);
  engine::Audio::Shutdown();
  EXPECT_NEAR(clip->length(), 0.5, 0.002);
  ASSERT_TRUE(engine::Audio::Init(true));
  Mix_Chunk* chunk = engine::detail::AudioAccess::Chunk(*clip);
  ASSERT_NE(chunk, nullptr);
  EXPECT_GT(chunk->alen, 0u);
}

}  // namespace
