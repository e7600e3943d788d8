// A headless run with the game's settings, the scene manager, the parental gate's scene and a
// "Menu" scene (a root the test can fill), and helpers to press UI objects by name and to make
// picture bytes.
#pragma once
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/manager_scenes.h"
#include "frame/settings_keys.h"
#include "promo/parental_control.h"
#include "promo/parental_control_scene.h"
#include "tests/engine/engine_fixture.h"

class PromoFixture : public EngineFixture {
 protected:
  void Configure(engine::Options&) override { SettingsKeys::Register(); }
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterScenes();
  }
  // A later run of the application on the same folders, as a player coming back.
  void Restart() {
    engine::Application::Shutdown();
    StartApplication();
    RegisterScenes();
  }
  void RegisterScenes() {
    ManagerScenes::Initialize();
    RegisterParentalControlScene();
    engine::SceneManager::Register("Menu", [this](engine::Scene&) {
      engine::GameObject::Create("MenuRoot");
      if (buildMenu_) buildMenu_();
    });
  }
  void TearDown() override {
    ParentalControl::GoodAction = nullptr;
    EngineFixture::TearDown();
  }

  // Loads "Menu" (in place of every scene) and lets its objects start.
  void LoadMenu() {
    ManagerScenes::LoadScene("Menu");
    Frames(1);
  }

  // Presses and releases the pointer on the centre of the named active UI object.
  ::testing::AssertionResult Tap(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return ::testing::AssertionFailure() << "no active object " << name;
    auto* rt = object->GetComponent<engine::RectTransform>();
    if (!rt) return ::testing::AssertionFailure() << name << " is not a UI object";
    engine::Canvas::ForceUpdateCanvases();  // layout groups place their children at the next layout
    engine::Vec2 at = rt->screenCenter();
    engine::Input::InjectPointer(engine::PointerPhase::Down, at);
    Frames(1);
    engine::Input::InjectPointer(engine::PointerPhase::Up, at);
    Frames(1);
    return ::testing::AssertionSuccess();
  }

  // A PNG of one colour, as it would come over the network.
  std::string PngBytes(engine::Color color, int width = 8, int height = 8) {
    auto texture = engine::Texture::Create(width, height);
    texture->Fill(color);
    std::string path = (tempDir_ / ("picture-" + std::to_string(++pictures_) + ".png")).string();
    texture->SavePng(path);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::function<void()> buildMenu_;  // more of the menu, built after its root

 private:
  int pictures_ = 0;
};
