// The road before a game, run headless through real frames: the game's scenes registered as
// the application registers them, a boot scene with the five singletons and Main's shared
// sounds, and stand-in games (a level that finishes by itself) under the activities' scene
// names, so the menu has buttons and a finished game comes back with its card.
#pragma once
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ads/house_ad_network.h"
#include "ads/manager_ads.h"
#include "promo/parental_control_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/object_locator.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "frame/main.h"
#include "frame/manager_scenes.h"
#include "frame/settings_keys.h"
#include "frame/singletons.h"
#include "level/finish_screen.h"
#include "level/finish_screen_scene.h"
#include "level/level.h"
#include "localization/lenguage_scene.h"
#include "menu/activities.h"
#include "menu/controller.h"
#include "menu/menu_scenes.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"
#include "sound/manager_sound_source.h"
#include "promo/privacy_statement.h"
#include "tests/engine/engine_fixture.h"
#include "tests/level/finish_screen_watch.h"

// A game that finishes by itself endAfter seconds after it starts.
class StandInGame : public Level {
  ENGINE_COMPONENT(StandInGame)
 public:
  float endAfter = 0.5f;

 protected:
  void Start2() override { StartRoutine(EndLater()); }

 private:
  engine::Routine EndLater() {
    co_await engine::Seconds(endAfter);
    End();
  }
};

// Every scene of the application, and stand-in games for the activities in `games` (scene
// names; all of them by default). Registrations last one run.
inline void RegisterRoadScenes(std::optional<std::vector<std::string>> games = std::nullopt) {
  SettingsKeys::Register();
  HouseAdNetwork::Register();
  engine::SceneManager::Register("Boot", [](engine::Scene&) {
    CreateSingletons();
    });
  MenuScenes::Register();
  RegisterFinishScreenScene();
  Menu::RegisterLenguageScene();
  RegisterParentalControlScene();
  RegisterPrivacyScene();
  for (const Menu::Activity& a : Menu::Activities::All()) {
    std::string scene(a.scene);
    if (games && std::find(games->begin(), games->end(), scene) == games->end()) continue;
    auto host  = a.host.value_or(Level::Train::Varrow);
    bool level = a.levelGame;
    engine::SceneManager::Register(scene, [scene, host, level](engine::Scene&) {
      engine::GameObject* cam = engine::GameObject::Create("Main Camera");
      cam->transform().SetLocalPosition({0, 0, -10});
      cam->AddComponent<engine::Camera>()->orthographicSize = 3.75f;
      engine::GameObject* root = engine::GameObject::Create(scene + "Game");
      if (level) root->AddComponent<StandInGame>()->train = host;
    });
  }
}

class MenuFixture : public EngineFixture {
 protected:
  void Configure(engine::Options& o) override {
    o.width  = width_;
    o.height = height_;
    // The build's settings from a file of the test's own, when it gives one.
    if (!settings_.empty()) {
      o.settingsFile = (tempDir_ / "settings.json").string();
      std::ofstream(o.settingsFile) << settings_;
    }
  }
  void SetUp() override {
    EngineFixture::SetUp();
    ResetStatics();
    RegisterRoadScenes();
  }
  void AfterFrame() override { finishWatch_.Observe(); }
  void TearDown() override {
    finishWatch_.ExpectNone();
    ResetStatics();
    EngineFixture::TearDown();
    engine::Settings::Clear();
  }

  static void ResetStatics() {
    ManagerUser::Forget();
    Menu::Controller::hasToGiveCard = false;
    Menu::Controller::score         = {};
    Menu::Controller::lastLevel.Reset();
    Menu::FinishScreen::level.Reset();
    ManagerAds::adCallback            = nullptr;
    ManagerAds::interstitialTimeOut   = true;
    ManagerAds::crossPromotionTimeOut = false;
  }

  // A second run of the application on the same folders, as a player coming back.
  void Restart() {
    engine::Application::Shutdown();
    ResetStatics();
    StartApplication();
    RegisterRoadScenes();
  }

  void Boot() {
    ManagerScenes::LoadScene("Boot");
    Frames(2);
    ASSERT_NE(Main::Instance(), nullptr);
  }
  // Opens a scene directly (no fade) and lets it start.
  void Open(const std::string& scene) {
    ManagerScenes::LoadScene(scene);
    Frames(2);
  }
  static std::string ActiveScene() { return ManagerScenes::activeScene.value_or(""); }
  // Steps until the scene is the active one, at most `seconds`; false when it never came.
  bool WaitForScene(const std::string& scene, double seconds) {
    for (int i = 0; i < int(seconds * 60) && ActiveScene() != scene; ++i) Frames(1);
    return ActiveScene() == scene;
  }


  // Live sounds of a type list, by clip name (without folder), oldest first.
  static std::vector<std::string> Names(const ManagerSound::SourceList& list) {
    std::vector<std::string> names;
    for (auto& s : list)
      if (s && s->clip) names.push_back(ManagerSound::ClipName(*s->clip));
    return names;
  }
  static std::vector<std::string> Narrations() { return Names(ManagerSound::NarrationsL); }
  static std::vector<std::string> Effects() { return Names(ManagerSound::EffectsL); }
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // The first log line at or after `from` that contains text; -1 when there is none.
  static int LineOf(const std::string& text, int from = 0) {
    const auto& lines = engine::Log::Lines();
    for (int i = std::max(from, 0); i < int(lines.size()); ++i)
      if (lines[std::size_t(i)].text.find(text) != std::string::npos) return i;
    return -1;
  }
  static int LogSize() { return int(engine::Log::Lines().size()); }
  // The log since line `from`, for a failure's message.
  static std::string LogSince(int from) {
    std::string text;
    const auto& lines = engine::Log::Lines();
    for (int i = std::max(from, 0); i < int(lines.size()); ++i) text += lines[std::size_t(i)].text + "\n";
    return text;
  }
  // Steps frame by frame until a line with text is logged after line `from`; the seconds that
  // took, or -1 when it did not come within `limit` seconds.
  double SecondsUntil(const std::string& text, int from, double limit) {
    for (int frame = 0; frame <= int(limit * 60); ++frame) {
      if (LineOf(text, from) >= 0) return frame / 60.0;
      Frames(1);
    }
    return -1;
  }

  int               width_  = 1334;
  int               height_ = 750;
  std::string       settings_;  // the settings file's text; empty: the shipped file
  FinishScreenWatch finishWatch_;
};
