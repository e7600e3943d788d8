#include "frame/manager_scenes.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/application.h"

using engine::LoadMode;
using engine::Scene;
using engine::SceneManager;

void ManagerScenes::Initialize() {
  activeScene.reset();
  activeSceneObject = {};
  additiveScenes.clear();
  lastAdditive = {};
  actionOnLoad = nullptr;
  SceneRef::ForgetAll();
  // Once a run: the engine drops its load listeners when the run shuts down.
  static bool listening = false;
  static bool watching  = false;
  if (!watching) {
    watching = true;
    engine::Application::quitting().Subscribe([] { listening = false; });
  }
  if (listening) return;
  listening = true;
  SceneManager::sceneLoaded().Subscribe(&ManagerScenes::OnSceneLoaded);
}

SceneOperation ManagerScenes::Request(const std::string& scene, LoadMode mode, std::function<void(Scene&)> onBuilt) {
  SceneOperation op(scene);
  if (!SceneManager::Exists(scene)) {
    SceneManager::LoadScene(scene, mode);  // the engine's warning names it; the load never completes
    return op;
  }
  // The operation completes after the load notification, so that its handlers see this
  // manager's state already up to date: the engine tells which scene the request built, and a
  // one-shot listener, subscribed after ours, completes it when that scene is announced.
  auto built = std::make_shared<Scene*>(nullptr);
  auto id    = std::make_shared<engine::Subscription>(0);
  *id        = SceneManager::sceneLoaded().Subscribe([op, built, id, onBuilt](Scene& loaded, LoadMode) {
    if (*built != &loaded) return;
    SceneManager::sceneLoaded().Unsubscribe(*id);
    if (onBuilt) onBuilt(loaded);
    op.Complete();
  });
  SceneManager::LoadScene(scene, mode, [built](Scene& loaded) { *built = &loaded; });
  return op;
}

SceneOperation ManagerScenes::LoadScene(const std::string& scene) { return Request(scene, LoadMode::Single); }

SceneOperation ManagerScenes::UnloadScene() {
  if (!activeScene) return SceneOperation::Finished("");
  Scene* scene = activeSceneObject.Get();
  if (scene) SceneManager::UnloadScene(scene);
  return SceneOperation::Finished(*activeScene);
}

SceneOperation ManagerScenes::UnloadScene(const std::string& scene) {
  SceneManager::UnloadScene(SceneManager::GetSceneByName(scene));
  return SceneOperation::Finished(scene);
}

void ManagerScenes::OnSceneLoaded(Scene& scene, LoadMode mode) {
  SceneRef ref = SceneRef::NewlyLoaded(scene);
  if (!activeScene) {
    // The first scene of the run: recorded, and a pending action waits for the next load.
    activeScene       = scene.name();
    activeSceneObject = ref;
    return;
  }
  if (mode == LoadMode::Additive) {
    lastAdditive = ref;
  } else {
    activeScene       = scene.name();
    activeSceneObject = ref;
  }
  if (actionOnLoad) {
    auto action  = std::move(actionOnLoad);
    actionOnLoad = nullptr;
    action();
  }
}

SceneOperation ManagerScenes::LoadSceneAdditive(const std::string& scene, bool /*clearOnChangeScene*/) {
  // The record keeps the scene this request loads, filled in once it exists. Loads complete
  // in request order, so it is the first record of that name still waiting.
  if (SceneManager::Exists(scene)) additiveScenes.emplace_back(scene, SceneRef{});
  return Request(scene, LoadMode::Additive, [scene](Scene& loaded) {
    for (auto& record : additiveScenes)
      if (record.name == scene && record.scene == SceneRef{}) {
        record.scene = SceneRef::Of(loaded);
        return;
      }
  });
}

SceneOperation ManagerScenes::LoadSceneAdditiveMerge(const std::string& scene) {
  SceneOperation op = Request(scene, LoadMode::Additive);
  if (SceneManager::Exists(scene)) actionOnLoad = &ManagerScenes::Merge;
  return op;
}

std::vector<SceneOperation> ManagerScenes::UnloadSceneAdditive(const std::string& scene, bool all) {
  std::vector<SceneOperation> ops;
  for (std::size_t i = additiveScenes.size(); i-- > 0;) {
    if (additiveScenes[i].name != scene) continue;
    Scene* loaded = additiveScenes[i].scene.Get();
    additiveScenes.erase(additiveScenes.begin() + std::ptrdiff_t(i));
    if (loaded) SceneManager::UnloadScene(loaded);
    ops.push_back(SceneOperation::Finished(scene));
    if (!all) break;
  }
  return ops;
}

void ManagerScenes::Merge() {
  Scene* source      = lastAdditive.Get();
  Scene* destination = activeSceneObject.Get();
  if (!source || !destination) {
    engine::Log::Warning("ManagerScenes: no additive scene to merge into " + activeScene.value_or("no scene"));
    return;
  }
  SceneManager::MergeScenes(source, destination);
}
