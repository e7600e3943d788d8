/*
 * Keeps a flat list of the registered colliders and answers a point query by testing each one in
 * turn. Hits are copied into candidates with their sort values, sorted topmost first, then reduced
 * to bare pointers; the single-hit query takes the front of that list. The list holds raw
 * pointers, so a collider has to be unregistered before it goes away.
 */
#include "engine/input/physics2d.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/input/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

struct Entry {
  Collider2D*   collider;
  std::uint64_t enabledAt;  // later enables sort on top at equal order and depth
};
std::vector<Entry> gColliders;
std::uint64_t      gEnableCount = 0;

struct Candidate {
  Collider2D*   collider;
  int           sortingOrder;
  float         z;
  std::uint64_t enabledAt;
};

// Ties in sortingOrder fall to z, then to enabledAt, which differs for every entry, so equal
// sprites keep one fixed order between queries.
bool Above(const Candidate& a, const Candidate& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.z != b.z) return a.z < b.z;
  return a.enabledAt > b.enabledAt;
}

// Marked for destruction this frame: treated as gone already.
bool Alive(const Collider2D* c) {
  const GameObject& o = c->gameObject();
  if (o.destroyed()) return false;
  // A live object is not enough: the collider must also still be listed among its components.
  for (Collider2D* live : o.GetComponents<Collider2D>())
    if (live == c) return true;
  return false;
}

}  // namespace

bool Physics2D::LayerInMask(int layer, unsigned layerMask) {
  // The range check comes first because a shift by a negative count, or by 32 and more, is
  // undefined. Layer 3 with mask 8 gives 8 >> 3 = 1, a match.
  return layer >= 0 && layer < 32 && (layerMask >> layer) & 1u;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world, unsigned layerMask) {
  std::vector<Candidate> hits;
  for (const Entry& e : gColliders) {
    Collider2D* c = e.collider;
    if (!LayerInMask(c->gameObject().layer(), layerMask) || !c->OverlapPoint(world) || !Alive(c)) continue;
    const SpriteRenderer* sprite = c->gameObject().GetComponent<SpriteRenderer>();
    hits.push_back({c, sprite ? sprite->sortingOrder : 0, c->transform().position().z, e.enabledAt});
  }
  std::sort(hits.begin(), hits.end(), Above);
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const Candidate& h : hits) out.push_back(h.collider);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, unsigned layerMask) {
  std::vector<Collider2D*> all = OverlapPointAll(world, layerMask);
  return all.empty() ? nullptr : all.front();
}

void Physics2D::Register(Collider2D* collider) {
  // Registering again leaves one entry, with a fresh count that puts it above its equals.
  Unregister(collider);
  gColliders.push_back({collider, ++gEnableCount});
}

void Physics2D::Unregister(Collider2D* collider) {
  std::erase_if(gColliders, [collider](const Entry& e) { return e.collider == collider; });
}

std::size_t Physics2D::colliderCount() { return gColliders.size(); }

}  // namespace engine
