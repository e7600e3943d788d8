// The sums game in the game's own first scene (the five singletons, the finish screen), run
// headless through real frames: "Sums" as the game builds it, a bare "Menu" for the way back,
// and helpers that fix the sum, fire the canon and read what the child sees and hears.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/sums/controller.h"
#include "games/sums/sums_scene.h"
#include "level/hand.h"
#include "level/level.h"
#include "tests/level/game_run_fixture.h"

class SumsFixture : public GameRunFixture {
 protected:
  // Seconds from a press of the canon until it takes the next: the rock's flight and the wagon's bounce.
  static constexpr double kShot = 2.05;

  void SetUp() override {
    GameRunFixture::SetUp();
    Sums::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads the game and lets its controller start and set the first sum.
  Sums::Controller* Play() {
    ManagerScenes::LoadScene(Sums::kScene);
    Frames(2);
    return Game();
  }
  static Sums::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("SumsController");
    return object ? object->GetComponent<Sums::Controller>() : nullptr;
  }
  // Puts a sum of our choice in place of the drawn one.
  static void SetSum(Sums::Controller& game, int x, int y) { game.operation = Quillory::Operation(x, y, x + y); }

  // Presses the canon and waits until it takes the next press.
  void Fire(int times = 1) {
    for (int i = 0; i < times; ++i) {
      Tap("Canon");
      Advance(kShot);
    }
  }

  // The rocks shown in the wagon.
  static int RocksShown(const Sums::Controller& game) {
    int n = 0;
    for (const auto& rock : game.rocks)
      if (rock && rock->activeInHierarchy()) ++n;
    return n;
  }
  static std::string Text(const engine::Handle<engine::Text>& label) { return label ? label->text : "<none>"; }

  // Whether an effect of that clip name (its own name, without its folder) is playing.
  static bool Sounding(const std::string& name) {
    for (auto& s : ManagerSound::EffectsL)
      if (s && s->clip && ManagerSound::ClipName(*s->clip) == name) return true;
    return false;
  }

  // The clips of every "Narration: " line logged so far that start with prefix, in order.
  static std::vector<std::string> Spoken(const std::string& prefix = "number") {
    std::vector<std::string> out;
    const std::string        head = "Narration: " + prefix;
    for (const auto& line : engine::Log::Lines())
      if (line.text.rfind(head, 0) == 0) out.push_back(line.text.substr(11));
    return out;
  }

  // Where the hand's fingertip is, and the centre of the named target, on screen.
  static engine::Vec2 HandAt(const Sums::Controller& game) {
    engine::Vec3 p = game.hand->position();
    return {p.x, p.y};
  }
  static engine::Vec2 CentreOf(const engine::Handle<engine::RectTransform>& target) { return target->screenCenter(); }

  // Counts the raises of a level event for the length of the test.
  std::shared_ptr<int> Count(Level::LevelEvent& event) {
    auto n = std::make_shared<int>(0);
    subscriptions_.emplace_back(&event, event.Subscribe([n](Level*) { ++*n; }));
    return n;
  }

  // Warnings logged so far.
  static std::vector<std::string> Warnings() {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning) found.push_back(line.text);
    return found;
  }

 private:
  std::vector<std::pair<Level::LevelEvent*, engine::Subscription>> subscriptions_;
};
