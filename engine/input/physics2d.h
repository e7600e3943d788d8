// Point queries against the enabled 2D colliders.
//
// "Topmost", the order of every answer: the collider whose object's SpriteRenderer has the
// higher sortingOrder first (an object without one counts as order 0), then the nearer one
// (smaller world z is nearer the camera), then the one enabled later. That is the order the
// sprites are drawn in, last drawn first, so a tap lands on what the child sees on top.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr unsigned kAllLayers = ~0u;

  // The topmost enabled collider containing the world point on a layer of layerMask, or null.
  static Collider2D* OverlapPoint(Vec2 world, unsigned layerMask = kAllLayers);
  // Every such collider, topmost first. Pointers are good for this frame only.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 world, unsigned layerMask = kAllLayers);

  static bool LayerInMask(int layer, unsigned layerMask);  // layers outside 0..31 match nothing

  // Colliders' side.
  static void Register(Collider2D* collider);
  static void Unregister(Collider2D* collider);
  static std::size_t colliderCount();
};

}  // namespace engine
