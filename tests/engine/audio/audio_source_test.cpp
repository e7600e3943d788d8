/*
 * Drives audio sources through play, pause, loop, stop and loss of the device, and compares the
 * source's own state with what SDL_mixer reports for its channel. Two clocks are involved: a
 * source's position advances with engine frames, while the mixer plays in real time, and the
 * source's clock decides when a sound ends. Headless frames pass much faster than real time, so
 * the tests count frames and wait for the mixer only where its real progress matters. A source
 * that holds no channel reports -1, so tests save the number before the step that gives it up.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_source.h"
#include "tests/engine/audio/test_sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/engine/engine_fixture.h"
#include "engine/platform/resources.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

int ChannelOf(const AudioSource& s) { return engine::detail::AudioAccess::Channel(s); }

// A half-second clip on a fresh object. Headless frames are 1/60 s: the clip lasts 30 frames.
class AudioSourceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto assets = tempDir_ / "assets";
    test_sounds::WriteWav(assets / "tone.wav", 0.5);
    engine::Resources::SetRoot(assets.string());
    clip_ = engine::Resources::LoadClip("tone");
    // A failed assertion in SetUp keeps the test body from running, so the tests can use clip_ and
    // source_ unchecked.
    ASSERT_TRUE(clip_);
    source_       = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source_->clip = clip_;
  }
  std::shared_ptr<engine::AudioClip> clip_;
  // Not owned: the component belongs to its game object and must not be used once that object is
  // destroyed.
  AudioSource*                       source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsLengthInFrameTimeThenHaltsItsChannel) {
  source_->Play();
  ASSERT_TRUE(source_->isPlaying());
  int channel = ChannelOf(*source_);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));

  // 29 frames are 0.483 s of the 0.5 s clip; the next frame reaches the end.
  Frames(29);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 29 / 60.0, 1e-4);
  // Far less than half a real second has passed: only the source's own end stops the mixer.
  EXPECT_TRUE(Mix_Playing(channel));

  Frames(1);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_EQ(ChannelOf(*source_), -1);
  EXPECT_FALSE(Mix_Playing(channel));
}

// Started inside a frame, the clip is heard from then on: it still lasts 30 frames.
class PlayOnStart : public engine::Component {
  ENGINE_COMPONENT(PlayOnStart)
 public:
  engine::Handle<AudioSource> source;

 protected:
  void Start() override { source->Play(); }
};

TEST_F(AudioSourceTest, PlayedDuringAFrameLastsAsLong) {
  // The handle is set before the first frame runs, because Start plays through it during that
  // frame.
  source_->gameObject().AddComponent<PlayOnStart>()->source = source_;
  Frames(1);
  ASSERT_TRUE(source_->isPlaying());
  // The frame in which the sound starts does not count towards its time, so 30 full frames are
  // still to come.
  EXPECT_EQ(source_->time(), 0.0f);
  int frames = 0;
  // The limit of 100 makes a source that never ends fail the count below instead of hanging the
  // test.
  while (source_->isPlaying() && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
  source_->loop = true;
  source_->Play();
  int channel = ChannelOf(*source_);
  // 45 frames are 0.75 s, one whole pass of 0.5 s and 0.25 s into the second. The wrap keeps the
  // same channel.
  Frames(45);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.25, 1e-4);
  EXPECT_EQ(ChannelOf(*source_), channel);
  EXPECT_TRUE(Mix_Playing(channel));
  // Switched off, the current pass is the last one.
  source_->loop = false;
  // 45 + 14 = 59 frames, one short of the end of the second pass at 60. The flag counts when the
  // clock reaches the end, not when Play was called.
  Frames(14);
  EXPECT_TRUE(source_->isPlaying());
  Frames(1);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(Mix_Playing(channel));
}

// Looping switched on after a play-once start: the next pass is started by hand once the
// frame clock wraps, even though the mixer had already finished the chunk.
TEST_F(AudioSourceTest, LoopSwitchedOnWhilePlayingKeepsSounding) {
  test_sounds::WriteWav(tempDir_ / "assets/blip.wav", 0.1);
  source_->clip = engine::Resources::LoadClip("blip");
  ASSERT_TRUE(source_->clip);
  source_->Play();
  int channel = ChannelOf(*source_);
  // Waits in real time without running frames: the mixer finishes the chunk while the source's
  // clock stays at 0, up to 300 * 10 ms = 3 s.
  for (int waited = 0; Mix_Playing(channel) && waited < 300; ++waited) SDL_Delay(10);
  if (Mix_Playing(channel)) GTEST_SKIP() << "the dummy audio driver did not play the chunk out in 3 s";
  source_->loop = true;
  // The blip lasts 6 frames, so the seventh is past the wrap and the second pass must be sounding.
  // The channel is read again because the new pass may not use the saved one.
  Frames(7);
  ASSERT_TRUE(source_->isPlaying());
  EXPECT_TRUE(Mix_Playing(ChannelOf(*source_)));
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumes) {
  source_->Play();
  Frames(10);
  source_->Pause();
  int channel = ChannelOf(*source_);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  EXPECT_TRUE(Mix_Paused(channel));

  // A full second, twice the clip's length: a clock that ran on during the pause would have ended
  // the sound.
  Frames(60);
  EXPECT_NEAR(source_->time(), 10 / 60.0, 1e-4);
  EXPECT_EQ(ChannelOf(*source_), channel);

  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FALSE(Mix_Paused(channel));
  // 10 frames before the pause and 19 after it make 29, so the clip ends with the next one. The
  // pause cost no playing time.
  Frames(19);
  EXPECT_TRUE(source_->isPlaying());
  Frames(1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndFreesTheChannel) {
  source_->Play();
  Frames(10);
  int channel = ChannelOf(*source_);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(source_->isPaused());
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_FALSE(Mix_Playing(channel));
  // Frames after a stop must not move the position, unlike those after Play.
  Frames(5);
  EXPECT_EQ(source_->time(), 0.0f);
  source_->UnPause();  // nothing to resume
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestarts) {
  source_->Play();
  Frames(20);
  source_->Play();
  EXPECT_EQ(source_->time(), 0.0f);
  // 20 + 29 = 49 frames since the first Play, well past 30: still playing is possible only if the
  // second Play rewound the clock.
  Frames(29);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndHeardAtOnce) {
  source_->SetVolume(0.5f);
  source_->Play();
  int channel = ChannelOf(*source_);
  // A volume of -1 asks SDL_mixer for the current value without changing it. The volume was set
  // before there was a channel, so Play has to hand it on: 0.5 * 128 = 64.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  // Out-of-range values are clamped to 0..1, and the channel follows with no frame in between.
  source_->SetVolume(3.0f);
  EXPECT_EQ(source_->volume(), 1.0f);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
  source_->SetVolume(-1.0f);
  EXPECT_EQ(source_->volume(), 0.0f);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
}

TEST_F(AudioSourceTest, MasterVolume) {
  engine::Audio::SetMasterVolume(0.25f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
  // The master volume belongs to the mixer, not to a source, so this second step also puts full
  // volume back.
  engine::Audio::SetMasterVolume(1.0f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStops) {
  // Plays, saves the channel, runs the given step and expects silence at once, with no frame run.
  // The source must be enabled and active when this is called, which is why each step is undone
  // before the next use.
  auto expectStoppedBy = [&](auto&& what) {
    source_->Play();
    int channel = ChannelOf(*source_);
    ASSERT_GE(channel, 0);
    what();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_FALSE(Mix_Playing(channel));
  };
  expectStoppedBy([&] { source_->SetEnabled(false); });
  source_->SetEnabled(true);
  expectStoppedBy([&] { source_->gameObject().SetActive(false); });
  source_->gameObject().SetActive(true);

  source_->Play();
  int channel = ChannelOf(*source_);
  GameObject::Destroy(&source_->gameObject());
  // Destruction is given a frame to take effect. After it source_ may dangle, so only the saved
  // channel number is checked.
  Frames(1);
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(AudioSourceTest, InactiveOrClipLessSourceDoesNotPlay) {
  source_->gameObject().SetActive(false);
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(Logged("Audio source on Speaker is not active"));

  // A second object is needed because Speaker is inactive by now and would be refused for that
  // reason first.
  auto* bare = GameObject::Create("Bare")->AddComponent<AudioSource>();
  bare->Play();
  EXPECT_FALSE(bare->isPlaying());
  EXPECT_TRUE(Logged("Audio source on Bare has no clip"));
}

// Every playing source holds a channel of its own; the pool grows past its first size.
TEST_F(AudioSourceTest, EachSourceHasItsOwnChannel) {
  int initial = engine::detail::ChannelCount();
  std::set<int> channels;
  // None of these sources is stopped, so 8 more than the pool's first size cannot be served by
  // reusing channels.
  for (int i = 0; i < initial + 8; ++i) {
    auto* s = GameObject::Create("Speaker" + std::to_string(i))->AddComponent<AudioSource>();
    s->clip = clip_;
    s->Play();
    channels.insert(ChannelOf(*s));
  }
  EXPECT_EQ(int(channels.size()), initial + 8);
  // The set drops duplicates, but a single -1 would still count as a member, so a source without a
  // channel is ruled out separately.
  EXPECT_EQ(channels.count(-1), 0u);
  EXPECT_GE(engine::detail::ChannelCount(), initial + 8);
}

TEST_F(AudioSourceTest, FinishedAndStoppedSourcesGiveTheirChannelBack) {
  int initial = engine::detail::ChannelCount();
  // Twice as many plays as there are channels, ending in turn by running out and by Stop. If
  // channels were not given back, the pool would have to grow.
  for (int i = 0; i < initial * 2; ++i) {
    source_->Play();
    if (i % 2) source_->Stop();
    else Frames(30);
    ASSERT_FALSE(source_->isPlaying());
  }
  EXPECT_EQ(engine::detail::ChannelCount(), initial);
}

TEST_F(AudioSourceTest, CopyTakesTheSettingsNotThePlayback) {
  source_->loop = true;
  source_->SetVolume(0.3f);
  source_->Play();
  Frames(5);
  // Copied while playing, five frames in, so there is a position and a channel that the copy could
  // wrongly take over.
  GameObject* copy = GameObject::Instantiate(source_->gameObject());
  auto*       twin = copy->GetComponent<AudioSource>();
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->clip, clip_);
  EXPECT_TRUE(twin->loop);
  EXPECT_FLOAT_EQ(twin->volume(), 0.3f);
  EXPECT_FALSE(twin->isPlaying());
  EXPECT_EQ(ChannelOf(*twin), -1);
  EXPECT_TRUE(source_->isPlaying());
}

// No device at all: the clocks still run so the game sees clips end, and one warning says why.
TEST_F(AudioSourceTest, WithoutADeviceSourcesPlaySilently) {
  engine::Audio::Shutdown();
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(ChannelOf(*source_), -1);
  Frames(29);
  EXPECT_TRUE(source_->isPlaying());
  Frames(1);
  EXPECT_FALSE(source_->isPlaying());
  // Played a second time so that the count below shows the warning is not repeated.
  source_->Play();
  int warnings = 0;
  for (auto& l : engine::Log::Lines()) warnings += l.text == "Audio is off: sounds play silently";
  EXPECT_EQ(warnings, 1);
}

// A window's device opens on a worker: sources started before it are heard from where their
// clocks are once it is open, paused ones stay paused, and no "audio is off" is said meanwhile.
TEST_F(AudioSourceTest, SourcesStartedBeforeTheDeviceOpensAreHeardFromTheirClocks) {
  // Three seconds leave the source time to be still playing when the device opens; the half-second
  // clip could run out first.
  test_sounds::WriteWav(tempDir_ / "assets/long.wav", 3.0);
  auto longClip = engine::Resources::LoadClip("long");
  ASSERT_TRUE(longClip);
  engine::Audio::Shutdown();
  engine::Audio::InitInBackground(true);
  source_->clip = longClip;
  source_->Play();
  auto* paused = GameObject::Create("Paused")->AddComponent<AudioSource>();
  paused->clip = clip_;
  paused->Play();
  Frames(3);
  paused->Pause();
  EXPECT_EQ(ChannelOf(*source_), -1);

  for (int waited = 0; !engine::Audio::isOpen() && waited < 200; ++waited) {
    // The delay gives the worker real time to open the device, and the frame moves the source's
    // clock on, so there is a part of the clip to skip.
    SDL_Delay(5);
    Frames(1);
  }
  ASSERT_TRUE(engine::Audio::isOpen());
  ASSERT_TRUE(source_->isPlaying()) << "opened within the clip's three seconds";
  EXPECT_FALSE(Logged("Audio is off"));
  int channel = ChannelOf(*source_);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));
  // What the channel plays is the clip from the clock's time on (frames of stereo floats).
  Mix_Chunk* whole   = engine::detail::AudioAccess::Chunk(*longClip);
  Mix_Chunk* playing = Mix_GetChunk(channel);
  ASSERT_TRUE(whole && playing);
  // The channel's chunk is shorter than the whole clip by the part already passed, at 44100 * 8 =
  // 352800 bytes a second. With the clock at 0.1 s, 35280 bytes are missing.
  const double heardFrom = double(whole->alen - playing->alen) / (44100 * 8);
  EXPECT_GT(heardFrom, 0);
  // One and a half frames, 25 ms, allow for the clock and the start of the sound being a frame
  // apart.
  EXPECT_NEAR(heardFrom, source_->time(), 1.5 / 60);

  // The paused source gets a channel too, held silent, so UnPause has something to resume.
  ASSERT_GE(ChannelOf(*paused), 0);
  EXPECT_TRUE(Mix_Paused(ChannelOf(*paused)));
  paused->UnPause();
  EXPECT_FALSE(Mix_Paused(ChannelOf(*paused)));
}

}  // namespace
