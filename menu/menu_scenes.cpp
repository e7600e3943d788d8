/*
 * Pairs each scene's name with the function that builds it, so the scene manager can build scenes
 * by name.
 */
#include "menu/menu_scenes.h"

#include "engine/core/scene.h"
#include "menu/scene_builders.h"

namespace MenuScenes {

void Register() {
  engine::SceneManager::Register(kSplash, BuildSplash);
  engine::SceneManager::Register(kLobby, BuildLobby);
  engine::SceneManager::Register(kMenu, BuildMenu);
  engine::SceneManager::Register(kParents, BuildParents);
}

}  // namespace MenuScenes
