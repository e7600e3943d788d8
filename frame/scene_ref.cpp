/*
 * Gives each loaded scene a serial number beside its address, and a reference resolves only while
 * both match a scene that is still loaded.
 */
#include "frame/scene_ref.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"

namespace {

struct Known {
  engine::Scene* scene;
  std::uint64_t  serial;
};

struct RefState {
  std::vector<Known> known;  // loaded scenes with their current identity
  std::uint64_t      lastSerial = 0;
};
RefState gRefs;

bool Loaded(const engine::Scene* scene) {
  auto loaded = engine::SceneManager::LoadedScenes();
  return std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
}

void Prune() {
  std::erase_if(gRefs.known, [](const Known& k) { return !Loaded(k.scene); });
}

}  // namespace

SceneRef SceneRef::NewlyLoaded(engine::Scene& scene) {
  Prune();
  // Prune keeps a record whose address now belongs to this new scene, since that address is
  // loaded. Dropping it here makes references with the old serial read as none.
  std::erase_if(gRefs.known, [&scene](const Known& k) { return k.scene == &scene; });
  gRefs.known.push_back({&scene, ++gRefs.lastSerial});
  return SceneRef(&scene, gRefs.lastSerial);
}

SceneRef SceneRef::Of(engine::Scene& scene) {
  Prune();
  for (const Known& k : gRefs.known)
    if (k.scene == &scene) return SceneRef(&scene, k.serial);
  return NewlyLoaded(scene);
}

// lastSerial is left running, so a reference held from the previous run cannot match a serial
// given out in the next.
void SceneRef::ForgetAll() { gRefs.known.clear(); }

engine::Scene* SceneRef::Get() const {
  if (!scene_) return nullptr;
  for (const Known& k : gRefs.known)
    if (k.scene == scene_) return k.serial == serial_ && Loaded(scene_) ? scene_ : nullptr;
  return nullptr;
}
