// The jigsaw puzzle opened the way the game opens it (the five singletons first, then "Puzzle"
// in single mode), headless at a chosen screen size, with helpers that play it through real
// frames: pointer steps at screen points, a piece pressed in the list and dragged to a place.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/object_locator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "frame/manager_scenes.h"
#include "games/jigsaw/controller.h"
#include "games/jigsaw/pieces_menu_item.h"
#include "games/jigsaw/puzzle.h"
#include "games/jigsaw/puzzle_scene.h"
#include "tests/level/game_run_fixture.h"

class PuzzleFixture : public GameRunFixture {
 protected:
  void SetUp() override {
    GameRunFixture::SetUp();
    Puzzle::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
    ManagerScenes::LoadScene(Puzzle::kScene);
    Frames(2);
    ASSERT_NE(Game(), nullptr);
  }

  static Puzzle::Controller* Game() {
    engine::GameObject* root = engine::GameObject::Find("PuzzleController");
    return root ? root->GetComponent<Puzzle::Controller>() : nullptr;
  }
  static Puzzle::Puzzle* Board() { return Game() ? Game()->puzzle.Get() : nullptr; }

  // Chooses a size on the menu and plays; the list has shuffled itself when this returns.
  void Play(int size) {
    Tap("Size" + std::to_string(size));
    Tap("PuzzlePlay");
    Frames(2);
    ASSERT_NE(Board(), nullptr);
  }

  // The list's pieces from the top, by id.
  static std::vector<int> ListOrder() {
    std::vector<int> ids;
    engine::GameObject* content = engine::GameObject::Find("Content");
    for (std::size_t i = 0; content && i < content->childCount(); ++i)
      if (auto* item = content->child(i)->GetComponent<Puzzle::PiecesMenuItem>()) ids.push_back(item->id);
    return ids;
  }

  // Pointer steps, one frame each, at screen pixels (origin bottom-left).
  void Press(engine::Vec2 at) { Step(engine::PointerPhase::Down, at); }
  void Move(engine::Vec2 at) { Step(engine::PointerPhase::Move, at); }
  void Release(engine::Vec2 at) { Step(engine::PointerPhase::Up, at); }
  void Step(engine::PointerPhase phase, engine::Vec2 at) {
    engine::Input::InjectPointer(phase, at);
    Frames(1);
  }

  engine::Vec2 At(const std::string& name) {
    engine::GameObject* object = Active(name);
    EXPECT_NE(object, nullptr) << "no single active " << name;
    std::optional<engine::Vec2> at = object ? engine::ObjectLocator::ScreenPointOf(*object) : std::nullopt;
    EXPECT_TRUE(at) << name << " is not on the screen";
    return at.value_or(engine::Vec2{});
  }

  // A piece pressed in the list, pulled sideways for the four frames of the decision, carried
  // over a place and let go there.
  void Drag(int piece, const std::string& place) {
    const engine::Vec2 from = At("Piece" + std::to_string(piece));
    Press(from);
    Move(from + engine::Vec2{-40, 0});
    Frames(3);
    const engine::Vec2 to = At(place);
    Move(to);
    Release(to);
  }

  // Warnings logged so far that mention text.
  static std::vector<std::string> Warnings(const std::string& text = "") {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) found.push_back(line.text);
    return found;
  }
  static float ItemAlpha(int id) {
    engine::GameObject* item = engine::GameObject::Find("Piece" + std::to_string(id));
    auto* look = item ? item->GetComponent<engine::CanvasGroup>() : nullptr;
    return look ? look->alpha : 1;
  }
};
