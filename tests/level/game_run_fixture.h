// The game's own first scene (the five singletons, with the drop-down menu and the
// congratulation overlay built on them), the finish screen and the test level, run headless
// through real frames at a chosen screen size. Main's shared sounds are short generated tones
// named after the game's ("crowd", "coins", ...), so tests can see which one played.
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/object_locator.h"
#include "frame/main.h"
#include "frame/manager_scenes.h"
#include "frame/settings_keys.h"
#include "frame/singletons.h"
#include "level/finish_screen.h"
#include "level/finish_screen_scene.h"
#include "menu/controller.h"
#include "player/manager_money.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"
#include "sound/manager_sound_source.h"
#include "tests/engine/audio/test_sounds.h"
#include "tests/engine/engine_fixture.h"
#include "tests/level/finish_screen_watch.h"
#include "tests/level/test_level_scene.h"

class GameRunFixture : public EngineFixture {
 protected:
  void Configure(engine::Options& o) override {
    o.width  = width_;
    o.height = height_;
  }
  void SetUp() override {
    EngineFixture::SetUp();
    ManagerUser::Forget();
    ManagerSound::MUTED = false;  // a process-wide flag: as a fresh start finds it
    SettingsKeys::Register();
    engine::SceneManager::Register("Boot", [](engine::Scene&) { CreateSingletons(); });
    RegisterFinishScreenScene();
  }
  void AfterFrame() override { finishWatch_.Observe(); }
  void TearDown() override {
    finishWatch_.ExpectNone();
    ManagerUser::Forget();
    ManagerSound::MUTED = false;
    Menu::Controller::hasToGiveCard = false;
    Menu::FinishScreen::level.Reset();
    EngineFixture::TearDown();
  }

  // A record saved before the run starts, as a returning player's.
  void SaveRecord(const std::string& language, int money, bool muted = false) {
    ManagerUser::DataLoad();
    ManagerUser::UserInfo.Language = language;
    ManagerUser::UserInfo.Money    = money;
    ManagerUser::UserInfo.Muted    = muted;
    ManagerUser::DataSave();
    ManagerUser::Forget();
  }

  // Loads the first scene and gives Main its shared sounds.
  void Boot() {
    ManagerScenes::LoadScene("Boot");
    Frames(2);
    Main* main = Main::Instance();
    ASSERT_NE(main, nullptr);
    main->crowd             = Tone("crowd", 0.5);
    main->coins             = Tone("coins", 0.25);
    main->wrongAnswer       = Tone("wrongAnswer", 0.25);
    main->goodAnswer        = Tone("goodAnswer", 0.25);
    main->scorePointsSound  = Tone("scorePointsSound", 0.25);
    main->endLevelVoice     = {Tone("endLevel1", 0.5)};
    main->congratLevelVoice = {Tone("congrat1", 0.5)};
  }

  // Loads the test level (with a camera; the menu is the singleton's) and lets it start.
  TestLevel::Controller* PlayLevel(TestLevel::Setup setup = {}) {
    setup.desplegable = false;
    setup.camera      = true;
    if (!setup.music) setup.music = Tone("levelMusic", 1);
    if (!setup.instruction) setup.instruction = Tone("instruction", 0.5);
    TestLevel::Register(setup);
    ManagerScenes::LoadScene("TestLevel");
    Frames(2);
    return TestLevel::Find();
  }


  // The live effects, by clip name, oldest first.
  static std::vector<std::string> Effects() {
    std::vector<std::string> names;
    for (auto& s : ManagerSound::EffectsL)
      if (s && s->clip) names.push_back(s->clip->name());
    return names;
  }
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  Main::Clip Tone(const std::string& name, double seconds) {
    auto path = tempDir_ / "tones" / (name + ".wav");
    test_sounds::WriteWav(path, seconds);
    return engine::AudioClip::Load(path.string(), name);
  }

  int               width_  = 1334;
  int               height_ = 750;
  FinishScreenWatch finishWatch_;
};
