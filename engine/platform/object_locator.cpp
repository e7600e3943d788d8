#include "engine/platform/object_locator.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

std::vector<ObjectLocator::Locate>& Locators() {
  static std::vector<ObjectLocator::Locate> list;
  return list;
}

void Collect(GameObject* o, std::string_view name, std::vector<GameObject*>& out) {
  if (!o->activeInHierarchy() || o->destroyed()) return;
  if (o->name() == name) out.push_back(o);
  for (auto& c : o->children()) Collect(c.get(), name, out);
}

const Camera* CameraFor(const GameObject& o) {
  const auto& cams = Camera::all();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it)
    if ((*it)->cullingMask & (1u << (o.layer() & 31))) return *it;
  return nullptr;
}

}  // namespace

void ObjectLocator::Add(Locate locate) { Locators().push_back(std::move(locate)); }
void ObjectLocator::Clear() { Locators().clear(); }

std::optional<Vec2> ObjectLocator::ScreenPointOf(GameObject& object) {
  auto& list = Locators();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (auto p = (*it)(object)) return p;
  const Camera* cam = CameraFor(object);
  if (!cam) return std::nullopt;
  Vec3 world = object.transform().position();
  if (auto* col = object.GetComponent<Collider2D>(); col && col->isActiveAndEnabled()) {
    world = Vec3(col->worldBounds().Center());
  } else if (auto* sr = object.GetComponent<SpriteRenderer>(); sr && sr->isActiveAndEnabled() && sr->sprite) {
    world = Vec3(sr->worldBounds().Center());
  }
  return cam->WorldToScreenPoint(world);
}

std::vector<GameObject*> ObjectLocator::FindActive(std::string_view name) {
  std::vector<GameObject*> out;
  std::vector<Scene*>      scenes = SceneManager::LoadedScenes();
  scenes.push_back(SceneManager::PersistentScene());
  for (Scene* s : scenes)
    for (auto& root : s->rootObjects()) Collect(root.get(), name, out);
  return out;
}

}  // namespace engine
