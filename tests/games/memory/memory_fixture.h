// The memory game in the game's own first scene (the five singletons, the finish screen), run
// headless through real frames: "Memory" as the game builds it, a bare "Menu" for the way back,
// and helpers that read the deal so a test can play right or wrong pairs on purpose.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "games/memory/card.h"
#include "games/memory/controller.h"
#include "games/memory/memory_scene.h"
#include "level/level.h"
#include "tests/level/game_run_fixture.h"

class MemoryFixture : public GameRunFixture {
 protected:
  void SetUp() override {
    GameRunFixture::SetUp();
    FindPairs::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads a scene (by default the game's own) and lets its controller start and deal.
  FindPairs::Controller* Play(const std::string& scene = FindPairs::kScene) {
    ManagerScenes::LoadScene(scene);
    Frames(2);
    return Game();
  }
  static FindPairs::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("MemoryController");
    return object ? object->GetComponent<FindPairs::Controller>() : nullptr;
  }
  static FindPairs::Card* CardAt(int pos) {
    FindPairs::Controller* game = Game();
    return game ? game->CardAt(pos) : nullptr;
  }
  static std::string Name(int pos) { return "Card" + std::to_string(pos); }
  void TapCard(int pos) { Tap(Name(pos)); }

  // The cards in play, grouped by picture id (positions in dealing order).
  static std::map<int, std::vector<int>> ById() {
    std::map<int, std::vector<int>> out;
    FindPairs::Controller* game = Game();
    if (!game) return out;
    for (int p = 0; p < int(game->cards.size()); ++p)
      if (FindPairs::Card* c = CardAt(p); c && c->gameObject().activeInHierarchy() && !c->blocked)
        out[c->id].push_back(p);
    return out;
  }
  // Two positions of the current stage holding different pictures.
  static std::pair<int, int> WrongPair() {
    auto groups = ById();
    return {groups.begin()->second[0], std::next(groups.begin())->second[0]};
  }
  // Turns two cards over, one after the other, and waits until both reveals are done.
  void Reveal(int a, int b) {
    TapCard(a);
    TapCard(b);
    Advance(0.45);
  }
  // Finds every pair of the current stage, in id order, each reveal done before the next.
  void ClearStage() {
    for (auto& [id, positions] : ById())
      for (std::size_t i = 0; i + 1 < positions.size(); i += 2)
        if (CardAt(positions[i])->hidden) Reveal(positions[i], positions[i + 1]);
  }

  // Counts the raises of a level event for the length of the test.
  std::shared_ptr<int> Count(Level::LevelEvent& event) {
    auto n = std::make_shared<int>(0);
    subscriptions_.emplace_back(&event, event.Subscribe([n](Level*) { ++*n; }));
    return n;
  }

  static engine::Camera* MainCam() { return engine::Camera::main(); }
  // The world box a named sprite covers; empty when there is none.
  static engine::Rect SpriteBounds(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* r = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->worldBounds() : engine::Rect{};
  }

  // Warnings logged so far that mention text.
  static std::vector<std::string> Warnings(const std::string& text) {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) found.push_back(line.text);
    return found;
  }

 private:
  std::vector<std::pair<Level::LevelEvent*, engine::Subscription>> subscriptions_;
};
