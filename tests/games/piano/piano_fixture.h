// The piano in the game's own first scene (the five singletons, the finish screen), run
// headless through real frames: "Piano" as the game builds it, a bare "Menu" for the way back,
// and helpers that start a song, give the piano a song of the test's own, and put the lowest
// note at a chosen height before a key is pressed.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "games/piano/controller.h"
#include "games/piano/key.h"
#include "games/piano/note.h"
#include "games/piano/piano_scene.h"
#include "level/level.h"
#include "tests/level/game_run_fixture.h"

class PianoFixture : public GameRunFixture {
 protected:
  void SetUp() override {
    GameRunFixture::SetUp();
    Piano::RegisterScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads the scene, lets the keys record their places and the first song wait for the start.
  Piano::Controller* Play() {
    ManagerScenes::LoadScene(Piano::kScene);
    Frames(4);
    return Game();
  }
  static Piano::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("PianoController");
    return object ? object->GetComponent<Piano::Controller>() : nullptr;
  }
  static std::string KeyName(int id) { return "PianoKey" + std::to_string(id); }

  // A new song of the test's own in place of the list (a restart, as a replay does, draws from the one song).
  static void GiveSong(Piano::Controller& game, std::vector<int> notes, std::vector<float> rithm) {
    game.songsHolder.songs = {Piano::Song{"Test song", std::move(notes), std::move(rithm)}};
    game.Restart();
  }
  // Waits until a note falls, at most seconds.
  void UntilANoteFalls(Piano::Controller& game, double seconds = 3) {
    for (int frame = 0; frame < int(seconds * 60) && game.activeNotes.empty(); ++frame) Frames(1);
  }
  // Puts the lowest falling note distance world units above the key line.
  static Piano::Note* LowestAt(Piano::Controller& game, float distance) {
    if (game.activeNotes.empty()) return nullptr;
    Piano::Note* note = game.activeNotes.front().Get();
    if (!note) return nullptr;
    engine::Vec3 at = note->transform().position();
    note->transform().SetPosition({at.x, game.keyLine() + distance, at.z});
    return note;
  }

  // Counts the raises of a level event for the length of the test.
  std::shared_ptr<int> Count(Level::LevelEvent& event) {
    auto n = std::make_shared<int>(0);
    subscriptions_.emplace_back(&event, event.Subscribe([n](Level*) { ++*n; }));
    return n;
  }
  // Whether a clip of this name is among the live effects.
  static bool Sounding(const std::string& name) {
    for (const std::string& effect : Effects())
      if (effect.find(name) != std::string::npos) return true;
    return false;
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
