// Long clips played from the file: heard exactly as the same clip decoded whole, through every
// thing a source does, with only a few kilobytes decoded at a time.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "tests/engine/audio/test_sounds.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
namespace detail = engine::detail;

// The 16-bit samples after the 44-byte header the engine's WAV writer puts first.
std::vector<std::int16_t> WavSamples(const std::filesystem::path& path) {
  std::ifstream     in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(std::int16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8)));
  return samples;
}

// Each run writes its mix to a file; the clips stream or not by the threshold set before loading.
class AudioStreamTest : public EngineFixture {
 protected:
  void SetUp() override {
    if (!test_sounds::HaveOggenc()) GTEST_SKIP() << "oggenc (vorbis-tools) is not installed";
    tempDirOnly_ = FreshTestDir("railbury-stream");
    ASSERT_TRUE(test_sounds::WriteOgg(tempDirOnly_ / "assets/tune.ogg", 1.0));
  }
  void TearDown() override {
    if (started_) EngineFixture::TearDown();
    detail::SetStreamSeconds(detail::kDefaultStreamSeconds);
    std::error_code ec;
    std::filesystem::remove_all(tempDirOnly_, ec);
  }
  void Configure(engine::Options& o) override { o.audioFile = wav_.string(); }

  struct Run {
    std::vector<std::int16_t> samples;
    std::size_t               peakDecoded = 0;
    bool                      wholeDecoded = false;
  };

  // Looping, a second source over it, a volume change, a pause: 2.5 s of the mix.
  Run Play(bool streamed) {
    Run r;
    detail::SetStreamSeconds(streamed ? 0.5f : detail::kDefaultStreamSeconds);
    wav_     = tempDirOnly_ / (streamed ? "streamed.wav" : "whole.wav");
    tempDir_ = tempDirOnly_ / (streamed ? "streamed" : "whole");
    StartApplication();
    started_ = true;
    engine::Resources::SetRoot((tempDirOnly_ / "assets").string());
    auto clip = engine::Resources::LoadClip("tune");
    EXPECT_TRUE(clip);
    if (!clip) return r;
    EXPECT_EQ(detail::AudioAccess::Streamed(*clip), streamed);
    detail::ResetDecodedPeak();
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    music->clip = other->clip = clip;
    music->loop = true;
    music->Play();
    Frames(20);
    other->SetVolume(0.6f);
    other->Play();
    Frames(50);
    music->SetVolume(0.4f);
    Frames(30);
    music->Pause();
    Frames(12);
    music->UnPause();
    Frames(38);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(other->isPlaying());
    r.wholeDecoded = detail::AudioAccess::Decoded(*clip);
    r.peakDecoded  = detail::DecodedPeak();
    music->Stop();
    engine::Application::Shutdown();
    started_  = false;
    r.samples = WavSamples(wav_);
    return r;
  }

  std::filesystem::path tempDirOnly_, wav_;
  bool                  started_ = false;
};

TEST_F(AudioStreamTest, StreamedClipSoundsAsTheWholeDecodedOne) {
  Run whole    = Play(false);
  Run streamed = Play(true);
  ASSERT_FALSE(whole.samples.empty());
  ASSERT_EQ(streamed.samples.size(), whole.samples.size()) << "both files follow the same frames";
  int loud = 0, differ = 0, worst = 0;
  for (std::size_t i = 0; i < whole.samples.size(); ++i) {
    loud += std::abs(whole.samples[i]) > 1000;
    int d = std::abs(int(whole.samples[i]) - int(streamed.samples[i]));
    differ += d > 0;
    worst = std::max(worst, d);
  }
  EXPECT_GT(loud, int(whole.samples.size() / 4)) << "the tune is heard";
  EXPECT_EQ(worst, 0) << differ << " samples differ";

  EXPECT_TRUE(whole.wholeDecoded);
  EXPECT_FALSE(streamed.wholeDecoded);
  // A second of stereo floats is 353 KB; two streams keep a few tens of kilobytes.
  EXPECT_GT(whole.peakDecoded, 300000u);
  EXPECT_LT(streamed.peakDecoded, 100000u);
}

}  // namespace
