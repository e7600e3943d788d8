/*
 * Finds active objects by name and works out a screen point where a tap would hit one.
 * ScreenPointOf asks the added locators first, then falls back on the object's collider, sprite or
 * position, projected through a camera. For colliders, CoveredPoint samples the box on a grid and
 * picks the cell farthest from any uncovered one. The locator list is shared by all callers and
 * has no lock.
 */
#include "engine/platform/object_locator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

constexpr int kGridCells = 48;  // along the box's longer side; cells are square

std::vector<ObjectLocator::Locate>& Locators() {
  static std::vector<ObjectLocator::Locate> list;
  return list;
}

// An inactive or destroyed object ends the walk there, so its children are not searched either.
// Parents come before their children in out.
void Collect(GameObject* o, std::string_view name, std::vector<GameObject*>& out) {
  if (!o->activeInHierarchy() || o->destroyed()) return;
  if (o->name() == name) out.push_back(o);
  for (auto& c : o->children()) Collect(c.get(), name, out);
}

// The last camera in the list whose mask has the layer's bit wins; layer 5 tests the value 32. The
// & 31 keeps the shift in range. Null when no camera draws the layer.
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
    Rect box = col->worldBounds();
    // When no sample of the grid hits the collider, the box's centre is used after all.
    world    = Vec3(CoveredPoint(box, [col](Vec2 p) { return col->OverlapPoint(p); }).value_or(box.Center()));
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

std::optional<Vec2> ObjectLocator::CoveredPoint(Rect box, const std::function<bool(Vec2)>& covers) {
  if (covers(box.Center())) return box.Center();
  float longer = std::max(box.w, box.h);
  // Written as a negation so that a NaN side is turned away along with an empty box.
  if (!(longer > 0)) return std::nullopt;
  float cell = longer / kGridCells;
  // A 96 x 20 box has cells of 2, so 48 by 10 of them. At least one row and column remain, even
  // for a box with no height.
  int   nx = std::max(1, int(std::ceil(box.w / cell))), ny = std::max(1, int(std::ceil(box.h / cell)));
  auto  at = [&](int i, int j) { return Vec2{box.x + (i + 0.5f) * box.w / nx, box.y + (j + 0.5f) * box.h / ny}; };
  // Chamfer distance (3 a side, 4 a diagonal) from each covered cell to the nearest uncovered
  // one, the outside of the box counting as uncovered: the deepest cell is the safest to press.
  std::vector<int> depth(std::size_t(nx) * ny);
  auto d = [&](int i, int j) { return i < 0 || j < 0 || i >= nx || j >= ny ? 0 : depth[std::size_t(j) * nx + i]; };
  // 1 << 20 means not measured yet; it only has to exceed any real depth, which on 48 cells stays
  // below 100.
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) depth[std::size_t(j) * nx + i] = covers(at(i, j)) ? 1 << 20 : 0;
  // The first pass takes distances from the left and the previous row, already settled in this
  // order; the second runs backwards for the other sides. In a fully covered 3 x 3 grid the rim
  // ends at 3 and the middle at 6.
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      int& v = depth[std::size_t(j) * nx + i];
      if (v) v = std::min({v, d(i - 1, j) + 3, d(i, j - 1) + 3, d(i - 1, j - 1) + 4, d(i + 1, j - 1) + 4});
    }
  for (int j = ny - 1; j >= 0; --j)
    for (int i = nx - 1; i >= 0; --i) {
      int& v = depth[std::size_t(j) * nx + i];
      if (v) v = std::min({v, d(i + 1, j) + 3, d(i, j + 1) + 3, d(i + 1, j + 1) + 4, d(i - 1, j + 1) + 4});
    }
  std::optional<Vec2> best;
  int                 bestDepth = 0;
  float               bestDistance = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      int v = depth[std::size_t(j) * nx + i];
      // Covered cells hold at least 3, so the first one always beats the starting bestDepth of 0,
      // and best stays empty only when nothing is covered.
      if (!v) continue;
      Vec2  p = at(i, j);
      float dx = p.x - box.Center().x, dy = p.y - box.Center().y, dist = dx * dx + dy * dy;
      if (v > bestDepth || (v == bestDepth && dist < bestDistance)) best = p, bestDepth = v, bestDistance = dist;
    }
  return best;
}

}  // namespace engine
