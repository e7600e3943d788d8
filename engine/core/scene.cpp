/*
 * Keeps all scenes in one shared state and turns queued load requests into live scenes. LoadScene
 * only records a request; ProcessLoads later clears what a single load replaces, adds the new
 * scene, runs its registered builder and then tells the listeners. While a builder runs,
 * BuildingScene answers with that scene, so new top-level objects land in it. Unloaded and merged
 * scenes pass to the retired list instead of being freed at once.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Request {
  std::string          name;
  LoadMode             mode;
  SceneManager::Loaded onLoaded;
};

struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::unique_ptr<Scene>>          loaded;
  // Merged or unloaded scenes, freed at the next ProcessLoads: a load listener may merge the
  // scene that the listeners after it are still being told about.
  std::vector<std::unique_ptr<Scene>>          retired;
  std::unique_ptr<Scene>                       kept;
  Scene*                                       active   = nullptr;
  Scene*                                       building = nullptr;
  std::vector<Request>                         requests;
  Event<Scene&, LoadMode>                      loadedEvent;
};
SceneState gScenes;

void Retire(Scene* scene) {
  for (auto it = gScenes.loaded.begin(); it != gScenes.loaded.end(); ++it)
    if (it->get() == scene) {
      gScenes.retired.push_back(std::move(*it));
      gScenes.loaded.erase(it);
      return;
    }
}

void DestroyRoots(Scene* scene) {
  // DestroyNow erases from the roots, so take the last one each time.
  while (!scene->rootObjects().empty()) World::DestroyNow(scene->rootObjects().back().get());
}

}  // namespace

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
  // A root queued for destruction stays in the list until the end-of-frame flush, hence the
  // destroyed check.
  for (auto& r : roots_)
    if (r->name() == name && !r->destroyed()) return r.get();
  return nullptr;
}

void SceneManager::Register(const std::string& name, Builder builder) {
  // Registering a name again replaces its builder, also for requests already queued, since the
  // lookup happens in ProcessLoads.
  gScenes.builders[name] = std::move(builder);
}

bool SceneManager::Exists(const std::string& name) { return gScenes.builders.count(name) != 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> names;
  for (auto& [name, _] : gScenes.builders) names.push_back(name);
  return names;
}

void SceneManager::LoadScene(const std::string& name, LoadMode mode, Loaded onLoaded) {
  if (!Exists(name)) {
    Log::Warning("Scene not found: " + name);
    return;
  }
  gScenes.requests.push_back({name, mode, std::move(onLoaded)});
}

bool SceneManager::LoadPending() { return !gScenes.requests.empty(); }

void SceneManager::ProcessLoads() {
  gScenes.retired.clear();
  // Requests made by builders or listeners go to the emptied queue and wait for the next call, so
  // the vector this loop walks does not change under it.
  auto requests = std::move(gScenes.requests);
  gScenes.requests.clear();
  for (auto& req : requests) {
    // Order matters: additive B then single A leaves only A, while single A then additive B leaves
    // both.
    if (req.mode == LoadMode::Single) {
      while (!gScenes.loaded.empty()) UnloadScene(gScenes.loaded.back().get());
    }
    // Listed before its builder runs, so the builder can already look it up or unload it.
    gScenes.loaded.push_back(std::make_unique<Scene>(req.name, false));
    Scene* scene = gScenes.loaded.back().get();
    if (req.mode == LoadMode::Single || !gScenes.active) gScenes.active = scene;
    Scene* outer     = gScenes.building;
    gScenes.building = scene;
    gScenes.builders[req.name](*scene);
    gScenes.building = outer;
    // A builder may have unloaded it again; only report a scene that is still there (by
    // address: an additive scene may be loaded twice under one name).
    if (std::none_of(gScenes.loaded.begin(), gScenes.loaded.end(), [scene](auto& s) { return s.get() == scene; }))
      continue;
    if (req.onLoaded) req.onLoaded(*scene);
    gScenes.loadedEvent.Invoke(*scene, req.mode);
  }
}

Scene* SceneManager::ActiveScene() { return gScenes.active; }
void SceneManager::SetActiveScene(Scene* scene) {
  if (scene && !scene->persistent()) gScenes.active = scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : gScenes.loaded)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : gScenes.loaded) out.push_back(s.get());
  return out;
}

Scene* SceneManager::PersistentScene() {
  if (!gScenes.kept) gScenes.kept = std::make_unique<Scene>("DontDestroyOnLoad", true);
  return gScenes.kept.get();
}

// Falls back from the scene under construction to the active one, then to a new unnamed one, which
// a later single load unloads like the others.
Scene* SceneManager::BuildingScene() {
  if (gScenes.building) return gScenes.building;
  if (gScenes.active) return gScenes.active;
  // Objects made before any load (tests, start-up) live in an unnamed scene.
  gScenes.loaded.push_back(std::make_unique<Scene>("", false));
  gScenes.active = gScenes.loaded.back().get();
  return gScenes.active;
}

void SceneManager::MergeScenes(Scene* source, Scene* destination) {
  if (!source || !destination || source == destination || source->persistent()) return;
  for (auto& root : source->roots_) {
    // A local struct can recurse by name and shares this function's friend access. Each descendant
    // stores its own scene pointer, so the whole subtree needs the update.
    struct Mover {
      static void Move(GameObject* o, Scene* s) {
        o->scene_ = s;
        for (auto& c : o->children()) Move(c.get(), s);
      }
    };
    Mover::Move(root.get(), destination);
    destination->roots_.push_back(std::move(root));
  }
  // The moves left null pointers behind; they must not show up in the retired scene's rootObjects.
  source->roots_.clear();
  if (gScenes.active == source) gScenes.active = destination;
  Retire(source);
}

void SceneManager::UnloadScene(Scene* scene) {
  if (!scene || scene->persistent()) return;
  DestroyRoots(scene);
  if (gScenes.building == scene) gScenes.building = nullptr;
  Retire(scene);
  // Follows Retire so that front cannot be the scene just unloaded: with A active among A, B and
  // C, unloading A makes B active.
  if (gScenes.active == scene) gScenes.active = gScenes.loaded.empty() ? nullptr : gScenes.loaded.front().get();
}

Event<Scene&, LoadMode>& SceneManager::sceneLoaded() { return gScenes.loadedEvent; }

void SceneManager::Reset() {
  while (!gScenes.loaded.empty()) UnloadScene(gScenes.loaded.back().get());
  if (gScenes.kept) DestroyRoots(gScenes.kept.get());
  gScenes = SceneState{};
}

}  // namespace engine
