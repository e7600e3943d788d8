/*
 * Checks how sound files become clips and when their samples occupy memory. Files are written into
 * a temporary asset folder and loaded by name through Resources or by path through AudioClip, then
 * judged by length, log lines and the count of decoded bytes. Loading and decoding are separate
 * steps: a clip knows its length early, and its samples come in when a source plays it or its
 * chunk is asked for. The decoded bytes and their budget are shared by all clips, so tests compare
 * against a starting count and the fixture restores the budget.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <fstream>
#include <ostream>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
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

// Serves both the parameterized test and the plain ones. GetParam has a value only in the TEST_P
// body, so nothing in the set-up may call it.
class AudioClipTest : public EngineFixture, public ::testing::WithParamInterface<WavCase> {
 protected:
  void SetUp() override {
    // The base has to run first: tempDir_ is inherited and is read on the next line.
    EngineFixture::SetUp();
    assets_ = tempDir_ / "assets";
    std::filesystem::create_directories(assets_);
    Resources::SetRoot(assets_.string());
  }
  void TearDown() override {
    // The budget is global and one test shrinks it; without this reset the tests after it would
    // run with the small one.
    engine::detail::SetDecodedBudget(engine::detail::kDefaultDecodedBudget);
    EngineFixture::TearDown();
  }
  std::filesystem::path assets_;
};

// The file's own format differs from the device's: the length must come out the same.
TEST_P(AudioClipTest, WavLengthInSeconds) {
  const WavCase c = GetParam();
  test_sounds::WriteWav(assets_ / "Sounds/tone.wav", c.seconds, c.freq, c.channels);
  // An open device is required here because the length is found another way without one, which has
  // its own test below.
  ASSERT_TRUE(engine::Audio::isOpen());
  auto clip = Resources::LoadClip("Sounds/tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Sounds/tone");
  // The 2 ms tolerance is about 88 frames at 44100 Hz, far less than a mix-up of formats would
  // cause: stereo counted as mono turns 0.5 s into 1.0 s.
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
  // Both files answer to the same name, and their lengths differ so that the length tells which
  // one was loaded.
  ASSERT_TRUE(test_sounds::WriteOgg(assets_ / "Sounds/tone.ogg", 0.75));
  test_sounds::WriteWav(assets_ / "Sounds/tone.wav", 0.25);
  auto clip = Resources::LoadClip("Sounds/tone");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.75, 0.002);
}

TEST_F(AudioClipTest, DamagedFileIsAWarningAndNull) {
  // An ofstream does not create folders. Without this line the write would fail quietly and the
  // test would meet a missing file instead of a damaged one.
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
  // The first clip is still held here, so the new one cannot reuse its address and the pointers
  // really tell the two apart.
  EXPECT_NE(again, first);
}

// With no device, lengths are read from the files' headers and nothing is decoded.
TEST_F(AudioClipTest, LengthsKnownWithoutADevice) {
  test_sounds::WriteWav(assets_ / "tone.wav", 0.5, 22050, 2);
  // The encoder is optional: without it the Ogg part is left out and the WAV checks still run.
  bool ogg = test_sounds::HaveOggenc() && test_sounds::WriteOgg(assets_ / "tone.ogg", 0.5);
  std::ofstream(assets_ / "junk.wav") << "not a sound";
  engine::Audio::Shutdown();
  ASSERT_FALSE(engine::Audio::isOpen());

  // Load is given the full path with its extension, plus the name used in the warning; LoadClip
  // above finds the file from the name alone.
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
  // Asking for the chunk is what decodes the kept clip for the new device; alen is its size in
  // bytes.
  Mix_Chunk* chunk = engine::detail::AudioAccess::Chunk(*clip);
  ASSERT_NE(chunk, nullptr);
  EXPECT_GT(chunk->alen, 0u);
}

// Loading a whole folder (a language's narration) reads lengths only; a clip is decoded when it
// first plays.
TEST_F(AudioClipTest, DecodedOnlyWhenFirstPlayed) {
  for (int i = 0; i < 3; ++i) test_sounds::WriteWav(assets_ / "Lines" / ("line" + std::to_string(i) + ".wav"), 0.5);
  // Other clips may already count towards the total, so the checks use the difference.
  const std::size_t before = engine::detail::DecodedBytes();
  auto clips = Resources::LoadAllClips("Lines");
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(engine::detail::DecodedBytes(), before);
  for (auto& clip : clips) EXPECT_FALSE(engine::detail::AudioAccess::Decoded(*clip));

  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->clip = clips[1];
  source->Play();
  EXPECT_TRUE(engine::detail::AudioAccess::Decoded(*clips[1]));
  EXPECT_FALSE(engine::detail::AudioAccess::Decoded(*clips[0]));
  // 44100 frames * 2 channels * 4 bytes / 2 = 176400 bytes. The exact match also shows that the
  // two clips not played added nothing.
  EXPECT_EQ(engine::detail::DecodedBytes(), before + 44100u * 2 * 4 / 2);  // half a second of stereo floats
  EXPECT_NEAR(clips[1]->length(), 0.5, 1e-4) << "the length does not move once decoded";
}

// Over the budget, the least recently played clip goes first; a clip a source plays or has
// paused stays, and one freed is decoded again when it plays again.
TEST_F(AudioClipTest, BudgetFreesTheLeastRecentlyPlayedButNeverAHeldOne) {
  constexpr std::size_t kClipBytes = 44100u * 2 * 4 / 2;
  std::vector<std::shared_ptr<AudioClip>> clips;
  std::vector<engine::AudioSource*>       sources;
  for (int i = 0; i < 4; ++i) {
    test_sounds::WriteWav(assets_ / ("clip" + std::to_string(i) + ".wav"), 0.5);
    clips.push_back(Resources::LoadClip("clip" + std::to_string(i)));
    ASSERT_TRUE(clips.back());
    sources.push_back(engine::GameObject::Create("Speaker" + std::to_string(i))->AddComponent<engine::AudioSource>());
    sources.back()->clip = clips.back();
  }
  // Room for three and a half more clips, 617400 bytes: three fit, and a fourth brings the total
  // to 705600 and forces one out.
  engine::detail::SetDecodedBudget(engine::detail::DecodedBytes() + 3 * kClipBytes + kClipBytes / 2);
  // One letter per clip in index order, D for decoded, so a single comparison shows which clip was
  // freed.
  auto decoded = [&] {
    std::string d;
    for (auto& c : clips) d += engine::detail::AudioAccess::Decoded(*c) ? 'D' : '-';
    return d;
  };

  sources[0]->Play();  // paused, so held: the oldest, yet it stays
  sources[0]->Pause();
  // Play followed by Stop leaves the clip decoded but no longer held, which makes it a candidate
  // for freeing.
  sources[1]->Play();
  sources[1]->Stop();
  sources[2]->Play();
  sources[2]->Stop();
  EXPECT_EQ(decoded(), "DDD-") << "within the budget everything played is kept";
  sources[3]->Play();
  EXPECT_EQ(decoded(), "D-DD") << "clip 1 is the oldest not held";
  sources[3]->Stop();
  // Clip 1 was freed, so this decodes it again and goes over the budget once more. Clip 0 is still
  // held by its pause and clip 3 was played after clip 2.
  sources[1]->Play();
  EXPECT_EQ(decoded(), "DD-D") << "clip 2 is now the oldest not held";
  // Stopping ends the hold of the pause, so clip 0, the least recently played, can now be freed.
  sources[0]->Stop();
  sources[3]->Play();  // played again: now the most recent
  // Three clips are decoded and the new budget holds two. Clip 0 has to go without another Play to
  // trigger it.
  engine::detail::SetDecodedBudget(engine::detail::DecodedBytes() - kClipBytes);
  EXPECT_EQ(decoded(), "-D-D") << "a smaller budget frees at once, the playing ones stay";
  // SDL_mixer halts a channel when its chunk is freed, so channels still playing show that these
  // chunks were left alone.
  EXPECT_TRUE(Mix_Playing(engine::detail::AudioAccess::Channel(*sources[1])));
  EXPECT_TRUE(Mix_Playing(engine::detail::AudioAccess::Channel(*sources[3])));
}

}  // namespace
