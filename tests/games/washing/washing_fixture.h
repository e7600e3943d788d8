// The washing game in the game's own first scene (the five singletons, the finish screen), run
// headless through real frames: "Washing" as the game builds it, a bare "Menu" for the way
// back, and a finger that rubs the current stage's area one movement a frame.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/object_locator.h"
#include "engine/ui/image.h"
#include "games/washing/controller.h"
#include "games/washing/washing_scene.h"
#include "tests/level/game_run_fixture.h"

class WashingFixture : public GameRunFixture {
 protected:
  static constexpr float kStroke = 24;  // screen pixels a movement, well past the drag threshold

  void SetUp() override {
    GameRunFixture::SetUp();
    Washing::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }

  // Loads the game and lets its controller start the first stage.
  Washing::Controller* Play() {
    ManagerScenes::LoadScene(Washing::kScene);
    Frames(2);
    return Game();
  }
  static Washing::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("WashingController");
    return object ? object->GetComponent<Washing::Controller>() : nullptr;
  }
  // The stage running now (0 for the first), as the controller counts it.
  static int Stage() { return Game() ? Game()->currentLevel - 1 : -1; }

  // Puts a finger down on the current WashArea's centre (one frame).
  void Press() {
    engine::GameObject* area = Active("WashArea");
    ASSERT_NE(area, nullptr) << "no single active WashArea";
    at_ = *engine::ObjectLocator::ScreenPointOf(*area);
    engine::Input::InjectPointer(engine::PointerPhase::Down, at_);
    Frames(1);
    origin_ = at_.x;
    step_   = kStroke;
  }
  // n movements of the finger, one a frame, to and fro about where it went down.
  void Move(int n) {
    for (int i = 0; i < n; ++i) {
      if (std::abs(at_.x + step_ - origin_) > 8 * kStroke) step_ = -step_;
      at_.x += step_;
      engine::Input::InjectPointer(engine::PointerPhase::Move, at_);
      Frames(1);
    }
  }
  void Lift() {
    engine::Input::InjectPointer(engine::PointerPhase::Up, at_);
    Frames(1);
  }
  // Rubs the current stage until it ends, lifting the finger halfway; the movements it took.
  int RubStage() {
    const int stage = Stage();
    int       moves = 0;
    Press();
    while (Stage() == stage && moves < 150) Move(1), ++moves;
    Lift();
    Press();
    while (Stage() == stage && moves < 400) Move(1), ++moves;
    Lift();
    return moves;
  }

  static float Alpha(const engine::Handle<engine::Image>& image) { return image ? image->color.a : -1; }

  // Warnings logged from line `from` on.
  static std::vector<std::string> WarningsSince(std::size_t from) {
    std::vector<std::string> found;
    const auto& lines = engine::Log::Lines();
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].level == engine::LogLevel::Warning) found.push_back(lines[i].text);
    return found;
  }

 private:
  engine::Vec2 at_;
  float        origin_ = 0;  // where the finger went down
  float        step_   = kStroke;
};
