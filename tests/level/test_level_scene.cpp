/*
 * Builds a small playable level for the tests and records what the level's base class asks of it.
 * Register stores a recipe that runs when the scene is loaded, creating the objects and copying
 * the setup into a Controller; Find then fetches that Controller by scene name. During play the
 * overrides count their calls on the instance, and those for start, end and restart also add to
 * one shared journal, where the order of calls can be checked.
 */
#include "tests/level/test_level_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "level/desplegable.h"

namespace TestLevel {

// A single list for the whole process, handed out by reference: it outlives levels and scenes, so
// a test has to clear it to see only its own step.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Controller::Start2() {
  ++start2;
  Journal().push_back("Start2");
}

void Controller::Update2() {
  ++update2;
  // Saved before the hook runs, so a hook that ends the level can't alter the time recorded for
  // this frame.
  gameTimeInUpdate2 = gameTime;
  if (onUpdate2) onUpdate2(*this);
}

void Controller::End2() {
  ++end2;
  Journal().push_back("End2");
}

void Controller::Restart2() {
  ++restart2;
  Journal().push_back("Restart2");
}

void Register(const Setup& setup, const std::string& name) {
  // The setup is captured by copy, since the scene is built later, when the caller's own may be
  // gone.
  engine::SceneManager::Register(name, [setup](engine::Scene&) {
    if (setup.desplegable) engine::GameObject::Create("Desplegable")->AddComponent<Desplegable>();
    if (setup.camera) {
      auto* camera = engine::GameObject::Create("Main Camera");
      camera->transform().SetLocalPosition({setup.cameraAt.x, setup.cameraAt.y, -10});
      auto* c             = camera->AddComponent<engine::Camera>();
      c->orthographicSize = 3.75f;
      c->backgroundColor  = {0.56f, 0.83f, 1, 1};  // sky
      if (!setup.backdrop.empty()) {
        auto* picture = engine::GameObject::Create("Backdrop");
        picture->transform().SetLocalPosition({setup.cameraAt.x, setup.cameraAt.y, 5});
        auto* art   = picture->AddComponent<engine::SpriteRenderer>();
        art->sprite = engine::Resources::LoadSprite(setup.backdrop);
        if (art->sprite) {
          float s = 7.5f / art->sprite->bounds().h;  // world units high
          picture->transform().SetLocalScale({s, s, 1});
        }
      }
    }
    auto* object         = engine::GameObject::Create("Controller");
    auto* level          = object->AddComponent<Controller>();
    // These must be set before the level starts: its start clears score, currentGap and
    // currentLevel, which tests check by giving them other values here.
    level->gameTimeMode  = setup.gameTimeMode;
    level->gameTime      = setup.gameTime;
    level->lifes         = setup.lifes;
    level->congratsGap   = setup.congratsGap;
    level->score         = setup.score;
    level->currentGap    = setup.currentGap;
    level->currentLevel  = setup.currentLevel;
    level->train         = setup.train;
    level->congrats      = setup.congrats;
    level->backgroundSound  = setup.music;
    level->instructionSound = setup.instruction;
    // A child that lets a test see whether the level's whole object was destroyed.
    engine::GameObject::Create("Body", object);
  });
  engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
}

// Gives null when the scene isn't loaded or has no Controller at its root.
Controller* Find(const std::string& scene) {
  engine::Scene* loaded = engine::SceneManager::GetSceneByName(scene);
  engine::GameObject* object = loaded ? loaded->FindRoot("Controller") : nullptr;
  return object ? object->GetComponent<Controller>() : nullptr;
}

}  // namespace TestLevel
