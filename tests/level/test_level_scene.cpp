#include "tests/level/test_level_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "level/desplegable.h"

namespace TestLevel {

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
  engine::SceneManager::Register(name, [setup](engine::Scene&) {
    if (setup.desplegable) engine::GameObject::Create("Desplegable")->AddComponent<Desplegable>();
    auto* object         = engine::GameObject::Create("Controller");
    auto* level          = object->AddComponent<Controller>();
    level->gameTimeMode  = setup.gameTimeMode;
    level->gameTime      = setup.gameTime;
    level->lifes         = setup.lifes;
    level->congratsGap   = setup.congratsGap;
    level->score         = setup.score;
    level->currentGap    = setup.currentGap;
    level->currentLevel  = setup.currentLevel;
    engine::GameObject::Create("Body", object);
  });
  engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
}

Controller* Find(const std::string& scene) {
  engine::Scene* loaded = engine::SceneManager::GetSceneByName(scene);
  engine::GameObject* object = loaded ? loaded->FindRoot("Controller") : nullptr;
  return object ? object->GetComponent<Controller>() : nullptr;
}

}  // namespace TestLevel
