// The photo safari in the game's own first scene (the five singletons, the finish screen), run
// headless through real frames: "Safari" as the game builds it, a bare "Menu" for the way back,
// and helpers that read the appearances from the log and photograph the target the way a child
// does, by tapping the spot it is out at.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "games/safari/controller.h"
#include "games/safari/safari_scene.h"
#include "games/safari/spot.h"
#include "level/level.h"
#include "tests/level/game_run_fixture.h"

class SafariFixture : public GameRunFixture {
 protected:
  struct Appearance {
    std::string animal;
    int         spot = -1;
    double      time = 0;  // game seconds
  };

  void SetUp() override {
    GameRunFixture::SetUp();
    Safari::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads a scene of the game and lets the controller start; startedAt is its first frame.
  Safari::Controller* Play(const std::string& scene = Safari::kScene) {
    ManagerScenes::LoadScene(scene);
    for (int i = 0; i < 10 && !Game(); ++i) Frames(1);
    startedAt_ = engine::Time::time();
    Frames(1);
    return Game();
  }
  static Safari::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("SafariController");
    return object ? object->GetComponent<Safari::Controller>() : nullptr;
  }
  double startedAt_ = 0;

  // One frame, noting each appearance it logged with the frame's time.
  void Step() {
    Frames(1);
    const auto& lines = engine::Log::Lines();
    for (; read_ < lines.size(); ++read_) {
      const std::string& t = lines[read_].text;
      const std::size_t  at = t.find(" out at spot ");
      if (t.rfind("Safari: ", 0) != 0 || at == std::string::npos) continue;
      appearances_.push_back({t.substr(8, at - 8), std::stoi(t.substr(at + 13)), engine::Time::time()});
    }
  }
  void StepSeconds(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) Step();
  }

  // Whether the spot's animal stands fully out (grown to its whole size).
  static bool FullyOut(const Safari::Spot& spot) {
    Safari::Controller* game = Game();
    if (!spot.shown || spot.animal < 0) return false;
    const float full = spot.sizeFactor * game->animals[std::size_t(spot.animal)].sizeFactor;
    return spot.transform().localScale().x >= full * 0.999f;
  }
  // The spot where the animal stands fully out, or -1.
  static int OutAt(int animal) {
    for (auto& s : Game()->spots)
      if (Safari::Spot* spot = s.Get(); spot && spot->animal == animal && FullyOut(*spot)) return spot->index;
    return -1;
  }
  // Steps until the target stands out (at most max seconds) and taps it; false when it never came.
  bool PhotographTarget(double max = 30) {
    for (int i = 0; i < int(max * 60); ++i) {
      const int k = OutAt(Game()->currentTarget);
      if (k >= 0) {
        TapSpot(k);
        return true;
      }
      Step();
    }
    return false;
  }

  // Taps Spot<k> where the headless player's tap-name would, noting the frames' appearances.
  void TapSpot(int k) {
    engine::GameObject* object = Active("Spot" + std::to_string(k));
    ASSERT_NE(object, nullptr);
    std::optional<engine::Vec2> at = engine::ObjectLocator::ScreenPointOf(*object);
    ASSERT_TRUE(at);
    engine::Input::InjectPointer(engine::PointerPhase::Down, *at);
    Step();
    engine::Input::InjectPointer(engine::PointerPhase::Up, *at);
    Step();
  }

  // Counts the raises of a level event for the length of the test.
  std::shared_ptr<int> Count(Level::LevelEvent& event) {
    auto n = std::make_shared<int>(0);
    subscriptions_.emplace_back(&event, event.Subscribe([n](Level*) { ++*n; }));
    return n;
  }
  static bool Playing(const std::string& clip) {
    for (const std::string& name : Effects())
      if (name.find(clip) != std::string::npos) return true;
    return false;
  }
  int LoggedCount(const std::string& text) const {
    int n = 0;
    for (const auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning) found.push_back(line.text);
    return found;
  }

  std::vector<Appearance> appearances_;

 private:
  std::size_t read_ = 0;
  std::vector<std::pair<Level::LevelEvent*, engine::Subscription>> subscriptions_;
};
