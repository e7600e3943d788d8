// A headless run with the sound manager and a loaded player record (language "en"), the
// scene manager started, the real "Lenguage" panel registered beside three plain scenes:
// "Lobby", "Menu" and the game "Memory", whose full-screen button counts its clicks.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/object_locator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/manager_scenes.h"
#include "localization/lenguage.h"
#include "localization/lenguage_scene.h"
#include "player/manager_user.h"
#include "tests/sound/sound_fixture.h"

class LenguageFixture : public SoundFixture {
 protected:
  void Configure(engine::Options& o) override { o.lang = "en"; }

  void SetUp() override {
    SoundFixture::SetUp();
    engine::GameObject::DontDestroyOnLoad(template_);  // as the game's, which sits under a singleton
    auto assets = tempDir_ / "assets";
    test_sounds::WriteWav(assets / "Narrations/la/hello.wav", 1.0);
    test_sounds::WriteWav(assets / "Narrations/la/bye.wav", 0.25);
    test_sounds::WriteWav(assets / "Narrations/de/hello.wav", 0.5);
    ManagerUser::DataLoad();
    ManagerUser::UserInfo.Language = "en";
    ManagerUser::DataSave();

    ManagerScenes::Initialize();
    Menu::RegisterLenguageScene();
    Plain("Lobby", "LobbyRoot");
    Plain("Menu", "MenuRoot");
    engine::SceneManager::Register("Memory", [this](engine::Scene&) {
      engine::GameObject* root = engine::GameObject::Create("GameRoot");
      root->AddComponent<engine::Canvas>();
      auto* rt = engine::RectTransform::Create("GameButton", root);
      rt->StretchToParent();
      rt->gameObject().AddComponent<engine::Image>();
      rt->gameObject().AddComponent<engine::Button>()->onClick.Subscribe([this] { ++gameClicks_; });
    });
    changed_ = Menu::Lenguage::OnLenguageChange.Subscribe([this](const std::string& code) { heard_.push_back(code); });
  }
  void TearDown() override {
    Menu::Lenguage::OnLenguageChange.Unsubscribe(changed_);
    Menu::Lenguage::instance.Reset();
    ManagerUser::Forget();
    SoundFixture::TearDown();
  }

  static void Plain(const std::string& scene, const std::string& root) {
    engine::SceneManager::Register(scene, [root](engine::Scene&) { engine::GameObject::Create(root); });
  }

  // Loads scene in single mode and lets it start.
  void Enter(const std::string& scene) {
    ManagerScenes::LoadScene(scene);
    Frames(1);
  }
  // Opens the panel on top as Main does, and lets it grow in.
  void OpenPanel() {
    ManagerScenes::LoadSceneAdditiveMerge("Lenguage");
    Advance(0.3);
  }

  static std::vector<engine::GameObject*> Active(const std::string& name) {
    return engine::ObjectLocator::FindActive(name);
  }

  // Presses and releases where the headless player's tap-name would.
  void TapName(const std::string& name) {
    auto found = Active(name);
    ASSERT_EQ(found.size(), 1u) << name;
    auto point = engine::ObjectLocator::ScreenPointOf(*found[0]);
    ASSERT_TRUE(point) << name << " is not on screen";
    TapAt(*point);
  }
  void TapAt(engine::Vec2 screen) {
    engine::Input::InjectPointer(engine::PointerPhase::Down, screen, 0);
    Frames(1);
    engine::Input::InjectPointer(engine::PointerPhase::Up, screen, 0);
    Frames(1);
  }

  std::vector<std::string> heard_;  // codes raised through OnLenguageChange
  int                      gameClicks_ = 0;

 private:
  engine::Subscription changed_ = 0;
};
