// A headless engine for one test: started in SetUp, stepped by the test, shut down after.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/object_locator.h"
#include "tests/engine/test_dir.h"

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    tempDir_ = FreshTestDir("railbury-test");
    StartApplication();
  }
  // Starts the headless application on the test's folders (again, after a Shutdown: a player
  // coming back).
  void StartApplication() {
    engine::Options o;
    o.headless    = true;
    o.dataDir     = (tempDir_ / "data").string();
    o.cacheDir    = (tempDir_ / "cache").string();
    o.picturesDir = (tempDir_ / "pictures").string();
    Configure(o);
    engine::AppInfo info{"railbury-test", "Railbury test", "0", "", RAILBURY_ASSETS_DIR};
    ASSERT_TRUE(engine::Application::Start(info, o));
  }
  void TearDown() override {
    engine::Application::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
  }
  virtual void Configure(engine::Options&) {}
  // Called after every frame a test steps, to watch what happens frame by frame.
  virtual void AfterFrame() {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Application::Step();
      AfterFrame();
    }
  }
  void Advance(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

  bool Logged(const std::string& text) const {
    for (auto& l : engine::Log::Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }

  // The one active object of that name in the loaded scenes, or null.
  static engine::GameObject* Active(const std::string& name) {
    std::vector<engine::GameObject*> found = engine::ObjectLocator::FindActive(name);
    return found.size() == 1 ? found[0] : nullptr;
  }
  // Presses and releases on the named object, as the headless player's tap-name (two frames).
  void Tap(const std::string& name) {
    engine::GameObject* object = Active(name);
    ASSERT_NE(object, nullptr) << "no single active " << name;
    std::optional<engine::Vec2> at = engine::ObjectLocator::ScreenPointOf(*object);
    ASSERT_TRUE(at) << name << " is not on the screen";
    engine::Input::InjectPointer(engine::PointerPhase::Down, *at);
    Frames(1);
    engine::Input::InjectPointer(engine::PointerPhase::Up, *at);
    Frames(1);
  }

  std::filesystem::path tempDir_;
};
