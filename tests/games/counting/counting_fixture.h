// The counting game in the game's own first scene (the five singletons, the finish screen), run
// headless through real frames: "Counting" as the game builds it, a bare "Menu" for the way
// back, and helpers that read the train so a test can answer right or wrong on purpose.
#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "games/counting/controller.h"
#include "games/counting/counting_scene.h"
#include "level/level.h"
#include "sound/manager_sound.h"
#include "sound/manager_sound_source.h"
#include "tests/level/game_run_fixture.h"

class CountingFixture : public GameRunFixture {
 protected:
  void SetUp() override {
    GameRunFixture::SetUp();
    Counting::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads the game's scene and lets the controller start and send its first train.
  Counting::Controller* Play() {
    ManagerScenes::LoadScene(Counting::kScene);
    Frames(2);
    return Game();
  }
  static Counting::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("CountingController");
    return object ? object->GetComponent<Counting::Controller>() : nullptr;
  }

  // The field showing the right number, and one showing another.
  static int RightField() {
    Counting::Controller* game = Game();
    for (std::size_t i = 0; game && i < game->answers.size(); ++i)
      if (game->answers[i] == game->answer) return int(i);
    return -1;
  }
  static int WrongField() {
    Counting::Controller* game = Game();
    for (std::size_t i = 0; game && i < game->answers.size(); ++i)
      if (game->answers[i] != game->answer) return int(i);
    return -1;
  }
  void Press(int field) { Tap("Answer" + std::to_string(field)); }

  static float TrainX() {
    engine::GameObject* train = engine::GameObject::Find("Train");
    return train ? train->transform().position().x : 0;
  }
  // Steps frames until the train stands in the middle (at most max seconds).
  void UntilStanding(double max = 5) {
    for (int i = 0; i < int(max * 60) && TrainX() != 0; ++i) Frames(1);
  }
  // Steps frames until a new train is dealt (at most max seconds); false when none came.
  bool UntilNextTrain(double max = 15) {
    const int trains = Trains();
    for (int i = 0; i < int(max * 60); ++i) {
      Frames(1);
      if (Trains() > trains) return true;
    }
    return false;
  }

  // The windows with a passenger in them.
  static int Seated() {
    Counting::Controller* game = Game();
    int n = 0;
    for (auto& w : game->windowFields)
      if (w && w->sprite) ++n;
    return n;
  }
  // Trains dealt so far, from the log.
  static int Trains() {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.text.rfind("Counting: ", 0) == 0 && line.text.find(" passengers, answers") != std::string::npos) ++n;
    return n;
  }

  // The narrations playing or queued, by clip name, oldest first.
  static std::vector<std::string> Narrations() {
    std::vector<std::string> names;
    for (auto& s : ManagerSound::NarrationsL)
      if (s && s->clip) names.push_back(ManagerSound::ClipName(*s->clip));
    return names;
  }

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
