// A headless engine with the sound manager started on a template object, over a temporary
// assets folder of generated clips. Headless frames are 1/60 s, so a clip of 0.5 s lasts
// exactly 30 frames.
//
//   music    1 s      music2   1 s      pop      0.25 s   horn    0.5 s
//   Narrations/en/hello 0.5 s, Narrations/en/bye 0.25 s, Narrations/en/cheer 0.25 s
//   Narrations/es/hello 0.75 s, Narrations/es/bye 0.25 s, Narrations/es/cheer 0.25 s
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"
#include "sound/manager_sound_source.h"
#include "tests/engine/audio/test_sounds.h"
#include "tests/engine/engine_fixture.h"

class SoundFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto assets = tempDir_ / "assets";
    test_sounds::WriteWav(assets / "music.wav", 1.0);
    test_sounds::WriteWav(assets / "music2.wav", 1.0);
    test_sounds::WriteWav(assets / "pop.wav", 0.25);
    test_sounds::WriteWav(assets / "horn.wav", 0.5);
    test_sounds::WriteWav(assets / "Narrations/en/hello.wav", 0.5);
    test_sounds::WriteWav(assets / "Narrations/en/bye.wav", 0.25);
    test_sounds::WriteWav(assets / "Narrations/en/cheer.wav", 0.25);
    test_sounds::WriteWav(assets / "Narrations/es/hello.wav", 0.75);
    test_sounds::WriteWav(assets / "Narrations/es/bye.wav", 0.25);
    test_sounds::WriteWav(assets / "Narrations/es/cheer.wav", 0.25);
    engine::Resources::SetRoot(assets.string());

    ManagerUser::Forget();  // a fresh record: language "en"
    ManagerSound::MUTED = false;
    template_           = MakeTemplate();
    ManagerSound::Init(template_, backgroundMax_, effectMax_, narrationMax_, globalMax_);
  }

  // The object every sound is copied from: an audio source and the component wrapping it.
  static engine::GameObject* MakeTemplate() {
    auto* object = engine::GameObject::Create("SoundSource");
    auto* mss    = object->AddComponent<ManagerSoundSource>();
    mss->source  = object->AddComponent<engine::AudioSource>();
    return object;
  }

  static ManagerSound::Clip Clip(const std::string& name) {
    auto clip = engine::Resources::LoadClip(name);
    EXPECT_TRUE(clip) << name;
    return clip;
  }
  static std::string NameOf(const engine::Handle<ManagerSoundSource>& h) {
    return h && h->clip ? h->clip->name() : "(none)";
  }
  static bool Playing(const engine::Handle<ManagerSoundSource>& h) { return h && h->isPlaying(); }

  // Frames until the sound starts playing, or -1 within limit frames.
  int FramesUntilPlaying(const engine::Handle<ManagerSoundSource>& h, int limit = 300) {
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (Playing(h)) return n;
    }
    return -1;
  }

  // Frames until the sound object is gone, or -1 within limit frames.
  int FramesUntilGone(const engine::Handle<ManagerSoundSource>& h, int limit = 300) {
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (!h) return n;
    }
    return -1;
  }

  static std::size_t LiveSounds() {
    return ManagerSound::BackgroundsL.size() + ManagerSound::EffectsL.size() + ManagerSound::NarrationsL.size();
  }

  engine::GameObject* template_      = nullptr;
  float               backgroundMax_ = 1;
  float               effectMax_     = 1;
  float               narrationMax_  = 1;
  float               globalMax_     = 1;
};
