// The rotation puzzle in the game's own first scene (the five singletons, the finish screen),
// run headless through real frames: "Rotation" as the game builds it, a bare "Menu" for the way
// back, and helpers that read the board so a test can turn pieces on purpose.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "games/rotation/controller.h"
#include "games/rotation/rotation_scene.h"
#include "level/level.h"
#include "tests/level/game_run_fixture.h"

class RotationFixture : public GameRunFixture {
 protected:
  void SetUp() override {
    GameRunFixture::SetUp();
    MatchRotation::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads the game's scene and lets the controller cut its first picture.
  MatchRotation::Controller* Play() {
    ManagerScenes::LoadScene(MatchRotation::kScene);
    Frames(2);
    return Game();
  }
  static MatchRotation::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("RotationController");
    return object ? object->GetComponent<MatchRotation::Controller>() : nullptr;
  }

  // A press on piece i as a player makes it, then the turn's own time.
  void Press(int i) {
    Tap("Piece" + std::to_string(i));
    Advance(Game()->rotationTime);
  }
  // The first piece turned by quarters (-1: none).
  static int Turned(int quarters) {
    const std::vector<int>& a = Game()->answers;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] == quarters) return int(i);
    return -1;
  }
  // Makes every piece but those in keep upright through the controller, one press at a time.
  static void SolveAllBut(const std::vector<int>& keep = {}) {
    MatchRotation::Controller* game = Game();
    for (int i = 0; i < int(game->answers.size()); ++i) {
      if (std::find(keep.begin(), keep.end(), i) != keep.end()) continue;
      while (game->answers[std::size_t(i)] != 0) game->rotateSingle(i);
    }
  }
  // Solves the picture on the board and waits until the next is cut (or the game ends).
  void CompletePicture() {
    SolveAllBut();
    Advance(Game()->rotationTime + Game()->levelCompletedTime + 0.1);
  }

  static float PieceAngle(int i) {
    engine::GameObject* piece = Game()->divisions[std::size_t(i)].Get();
    return piece ? piece->transform().localEulerAngles().z : 1e9f;
  }

  // The log lines that begin with prefix, oldest first.
  static std::vector<std::string> LinesStarting(const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.text.rfind(prefix, 0) == 0) found.push_back(line.text);
    return found;
  }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning) found.push_back(line.text);
    return found;
  }

  // Counts the raises of a level event for the length of the test.
  std::shared_ptr<int> Count(Level::LevelEvent& event) {
    auto n = std::make_shared<int>(0);
    subscriptions_.emplace_back(&event, event.Subscribe([n](Level*) { ++*n; }));
    return n;
  }

 private:
  std::vector<std::pair<Level::LevelEvent*, engine::Subscription>> subscriptions_;
};
