// The pet-care game in the game's own first scene (the five singletons, the finish screen),
// run headless through real frames: "Tamagochi" as the game builds it and a bare "Menu" for
// the way back, with helpers that hold a tool and move it about as a finger would.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/object_locator.h"
#include "engine/platform/screen.h"
#include "games/pet-care/action_step.h"
#include "games/pet-care/controller.h"
#include "games/pet-care/tamagochi_scene.h"
#include "games/pet-care/tool_selection_item.h"
#include "tests/level/game_run_fixture.h"

class PetCareFixture : public GameRunFixture {
 protected:
  void SetUp() override {
    GameRunFixture::SetUp();
    Tamagochi::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }

  // Loads the game and waits until the first step has been announced.
  Tamagochi::Controller* Play() {
    ManagerScenes::LoadScene(Tamagochi::kScene);
    Frames(2);
    Advance(Tamagochi::Controller::kFirstStepWait + 0.1);
    return Game();
  }
  static Tamagochi::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("PetCareController");
    return object ? object->GetComponent<Tamagochi::Controller>() : nullptr;
  }
  static Tamagochi::ActionStep* Step(int i) {
    Tamagochi::Controller* game = Game();
    return game && i < int(game->actionSteps.size()) ? game->actionSteps[std::size_t(i)].Get() : nullptr;
  }
  static Tamagochi::ToolSelectionItem* ToolButton(int i) {
    Tamagochi::Controller* game = Game();
    return game && i < int(game->tools.size()) ? game->tools[std::size_t(i)].Get() : nullptr;
  }

  static engine::Vec2 PointOf(const std::string& name) {
    engine::GameObject* object = Active(name);
    EXPECT_NE(object, nullptr) << "no single active " << name;
    if (!object) return {};
    std::optional<engine::Vec2> at = engine::ObjectLocator::ScreenPointOf(*object);
    EXPECT_TRUE(at) << name << " is not on the screen";
    return at.value_or(engine::Vec2{});
  }
  // Screen points, one frame each.
  void Press(engine::Vec2 at) {
    engine::Input::InjectPointer(engine::PointerPhase::Down, at);
    Frames(1);
  }
  void MoveTo(engine::Vec2 at) {
    engine::Input::InjectPointer(engine::PointerPhase::Move, at);
    Frames(1);
  }
  void Release(engine::Vec2 at) {
    engine::Input::InjectPointer(engine::PointerPhase::Up, at);
    Frames(1);
  }
  void PressTool(int i) { Press(PointOf("Tool" + std::to_string(i))); }
  // A point beside the current target, away from the dog, the bowl and the tool bar.
  static engine::Vec2 Away() { return {150.0f, float(engine::Screen::height()) * 0.75f}; }

  // Plays the current step to its end with its own gesture.
  void Complete(int i) {
    Tamagochi::ActionStep* step = Step(i);
    ASSERT_NE(step, nullptr);
    const engine::Vec2 target = PointOf("Target");
    PressTool(i);
    MoveTo(target);
    switch (step->actionType) {
      case Tamagochi::ActionType::ACTION_PLACE: break;
      case Tamagochi::ActionType::ACTION_DRAG:
        for (int k = 0; k < 12 && !step->ended; ++k) MoveTo(target + engine::Vec2{k % 2 ? 100.0f : -100.0f, 0});
        break;
      case Tamagochi::ActionType::ACTION_STAY: Advance(step->stayNeeded + 0.1); break;
    }
    Release(step->actionType == Tamagochi::ActionType::ACTION_PLACE ? target : Away());
  }

  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : engine::Log::Lines())
      if (l.text.find(text) != std::string::npos) ++n;
    return n;
  }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning) found.push_back(line.text);
    return found;
  }
};
