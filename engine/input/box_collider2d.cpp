/*
 * Tests points against and bounds a centred rectangle; edges count as inside, and a negative size
 * acts as positive.
 */
#include "engine/input/box_collider2d.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
  return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

Rect BoxCollider2D::localBounds() const {
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return {-h.x, -h.y, 2 * h.x, 2 * h.y};
}

}  // namespace engine
