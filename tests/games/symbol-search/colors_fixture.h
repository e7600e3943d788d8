// The symbol search in the game's own first scene (the five singletons, the finish screen), run
// headless through real frames: "Colors" as the game builds it, a bare "Menu" for the way back,
// and helpers that drag a finger over cells by row and column and read the word from the log.
#pragma once
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/platform/object_locator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "games/symbol-search/colors_scene.h"
#include "games/symbol-search/controller.h"
#include "games/symbol-search/grid.h"
#include "level/level.h"
#include "tests/level/game_run_fixture.h"

class ColorsFixture : public GameRunFixture {
 protected:
  using Place = std::pair<int, int>;  // row, column

  void SetUp() override {
    GameRunFixture::SetUp();
    Crosswords::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads the game and waits until the first puzzle's symbols have faded in.
  Crosswords::Controller* Play() {
    ManagerScenes::LoadScene(Crosswords::kScene);
    Frames(2);
    Settle();
    return Game();
  }
  void Settle() { Frames(72); }  // fades done: every cell takes the pointer again

  static Crosswords::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("ColorsController");
    return object ? object->GetComponent<Crosswords::Controller>() : nullptr;
  }
  static Crosswords::Grid* Cell(int i, int j) { return Game() ? Game()->Cell(i, j) : nullptr; }

  static engine::Vec2 At(Place p) {
    Crosswords::Grid* g = Cell(p.first, p.second);
    return g && engine::Camera::main() ? engine::Camera::main()->WorldToScreenPoint(g->transform().position())
                                       : engine::Vec2{};
  }
  void Down(Place p) { Pointer(engine::PointerPhase::Down, At(p)); }
  void Over(Place p) { Pointer(engine::PointerPhase::Move, At(p)); }
  void Up(Place p) { Pointer(engine::PointerPhase::Up, At(p)); }
  void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
    engine::Input::InjectPointer(phase, at, 0);
    Frames(1);
  }
  // Presses the first place, slides over the others in turn and lets go on the last.
  void Drag(const std::vector<Place>& path) {
    Down(path.front());
    for (std::size_t k = 1; k < path.size(); ++k) Over(path[k]);
    Up(path.back());
  }

  // The selection's marked cells, in its order.
  static std::vector<Place> Marked() {
    std::vector<Place> cells;
    for (auto& h : Game()->activeGrids)
      if (Crosswords::Grid* g = h.Get()) cells.emplace_back(g->i, g->j);
    return cells;
  }

  // The ends of the last word the log announced.
  static std::optional<std::pair<Place, Place>> LoggedWord() {
    static const std::regex word(R"(Colors: word [-\d ]+ from (\d+),(\d+) to (\d+),(\d+))");
    std::optional<std::pair<Place, Place>> found;
    std::smatch m;
    for (const auto& line : engine::Log::Lines())
      if (std::regex_search(line.text, m, word))
        found = {{std::stoi(m[1]), std::stoi(m[2])}, {std::stoi(m[3]), std::stoi(m[4])}};
    return found;
  }
  // Marks the current word as the log gives it, then waits for the next puzzle's fades.
  void SolveLogged() {
    auto word = LoggedWord();
    ASSERT_TRUE(word);
    auto [from, to] = *word;
    const Place middle{(from.first + to.first) / 2, (from.second + to.second) / 2};
    Drag({from, middle, to});
    Settle();
  }

  // Sets the symbols of the playable square and the word, for rule tests: rows of ids from (o, o).
  static void Lay(int o, const std::vector<std::vector<int>>& ids, std::vector<int> word) {
    for (std::size_t r = 0; r < ids.size(); ++r)
      for (std::size_t c = 0; c < ids[r].size(); ++c) Cell(o + int(r), o + int(c))->id = ids[r][c];
    Game()->solution = std::move(word);
  }

  std::shared_ptr<int> Count(Level::LevelEvent& event) {
    auto n = std::make_shared<int>(0);
    subscriptions_.emplace_back(&event, event.Subscribe([n](Level*) { ++*n; }));
    return n;
  }

  static std::vector<std::string> Warnings() {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning) found.push_back(line.text);
    return found;
  }

 private:
  std::vector<std::pair<Level::LevelEvent*, engine::Subscription>> subscriptions_;
};
