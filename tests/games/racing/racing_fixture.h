// The race in the game's own first scene (the five singletons, the finish screen), run headless
// through real frames: "Racing" as the game builds it, a bare "Menu" for the way back, and
// helpers that read the question so a test can answer right or wrong on purpose.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "games/racing/controller.h"
#include "games/racing/racing_scene.h"
#include "games/racing/racing_train.h"
#include "level/level.h"
#include "tests/level/game_run_fixture.h"

class RacingFixture : public GameRunFixture {
 protected:
  void SetUp() override {
    GameRunFixture::SetUp();
    Racing::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }

  // Loads the race and lets the controller ask its first question.
  Racing::Controller* Play() {
    ManagerScenes::LoadScene(Racing::kScene);
    Frames(2);
    return Game();
  }
  static Racing::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("RacingController");
    return object ? object->GetComponent<Racing::Controller>() : nullptr;
  }

  void Press(int card) { Tap("Answer" + std::to_string(card)); }
  void Right() { Press(Game()->answerIndex); }
  void Wrong() { Press((Game()->answerIndex + 1) % Racing::kAnswerCount); }

  // Answers right every `every` seconds until the race is decided (at most `limit` seconds);
  // stops on the frame it is decided, before the finish screen moves on. Returns the seconds raced.
  double AnswerRightEvery(double every, double limit = 150) {
    Racing::Controller* game  = Game();
    int                 steps = 0;
    while (game && !game->endGame && steps < int(limit * 60)) {
      Right();
      for (int i = 0; i < int(every * 60) && !game->endGame; ++i, ++steps) Frames(1);
    }
    return steps / 60.0;
  }

  static Racing::RacingTrain* Varrow() { return Game()->player.Get(); }
  static Racing::RacingTrain* Rival() { return Game()->enemy.Get(); }
  static float X(Racing::RacingTrain* train) { return train->transform().position().x; }

  // Lines logged so far that start with text.
  static int Count(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.text.rfind(text, 0) == 0) ++n;
    return n;
  }
  // The live effects by their own names (a cooked clip's name carries its folder).
  static std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    for (auto& s : ManagerSound::EffectsL)
      if (s && s->clip) names.push_back(ManagerSound::ClipName(*s->clip));
    return names;
  }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning) found.push_back(line.text);
    return found;
  }
};
