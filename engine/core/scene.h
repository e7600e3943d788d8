// Scenes: named sets of top-level objects, built by registered builder functions.
// Loads complete on a later frame: a single load replaces every loaded scene (objects kept
// across loads survive), an additive load adds a scene beside the others.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace engine {

class GameObject;

enum class LoadMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
  GameObject* FindRoot(std::string_view name) const;  // a top-level object by name
  bool        persistent() const { return persistent_; }

  Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
  ~Scene();

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class World;
  std::string                              name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool                                     persistent_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using Loaded  = std::function<void(Scene&)>;

  static void Register(const std::string& name, Builder builder);
  static bool Exists(const std::string& name);
  static std::vector<std::string> RegisteredNames();

  // Queues a load; it completes at the start of the next frame, then onLoaded runs, then the
  // sceneLoaded listeners. An unknown name is a warning and nothing else.
  static void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single, Loaded onLoaded = {});
  static bool LoadPending();

  static Scene* ActiveScene();
  static void   SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);  // a loaded scene, or null
  static std::vector<Scene*> LoadedScenes();             // in load order, without the kept objects
  static Scene* PersistentScene();                       // holds the objects kept across loads

  // Moves every top-level object of source into destination and unloads source.
  static void MergeScenes(Scene* source, Scene* destination);
  // Destroys the scene's objects now and forgets it.
  static void UnloadScene(Scene* scene);

  static Event<Scene&, LoadMode>& sceneLoaded();

  // The frame loop's side.
  static void ProcessLoads();
  static Scene* BuildingScene();  // where new top-level objects go
  static void Reset();            // unloads everything, forgets registrations
};

}  // namespace engine
