// Scene loading for the whole game, over the engine's scene manager. Keeps the name of the
// scene the player is in (activeScene: the last scene loaded in single mode), which keys the
// scores and the analytics events, and opens panels ("FinishScreen", "Lenguage",
// "ParentalControl") on top of it: loaded additively, then merged into the active scene so
// they go with it at the next scene change.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "frame/scene_operation.h"
#include "frame/scene_ref.h"

class ManagerScenes {
 public:
  // A scene opened with LoadSceneAdditive.
  struct Additive {
    std::string name;
    SceneRef    scene;  // set when its load completes
    Additive(std::string name, SceneRef scene) : name(std::move(name)), scene(scene) {}
  };

  static inline std::optional<std::string> activeScene;        // none before the first load
  static inline SceneRef                   activeSceneObject;  // the scene named by activeScene
  static inline std::vector<Additive>      additiveScenes;     // opened by LoadSceneAdditive
  static inline SceneRef                   lastAdditive;       // the last scene loaded additively
  static inline std::function<void()>      actionOnLoad;       // run once after the next load

  // Starts a run: forgets the previous run's scenes and listens to the loads (once a run).
  static void Initialize();

  // Loads a scene in place of every loaded one (objects kept across loads stay).
  static SceneOperation LoadScene(const std::string& scene);
  // Unloads the active scene, or the named one, at once: never from inside that scene's hooks.
  static SceneOperation UnloadScene();
  static SceneOperation UnloadScene(const std::string& scene);
  // Loads a scene beside the others and records it in additiveScenes.
  static SceneOperation LoadSceneAdditive(const std::string& scene, bool clearOnChangeScene);
  // Loads a scene beside the active one, then moves its objects into the active scene.
  static SceneOperation LoadSceneAdditiveMerge(const std::string& scene);
  // Unloads the last recorded additive scene of that name, or every one when all is set.
  static std::vector<SceneOperation> UnloadSceneAdditive(const std::string& scene, bool all);

  // The engine's load notification.
  static void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode);

 private:
  static SceneOperation Request(const std::string& scene, engine::LoadMode mode,
                                std::function<void(engine::Scene&)> onBuilt = {});
  static void           Merge();
};
