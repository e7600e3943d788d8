/*
 * Tests points against a circle in local space and bounds it in both spaces.
 */
#include "engine/input/circle_collider2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

bool CircleCollider2D::ContainsLocal(Vec2 p) const { return Vec2::Dot(p, p) <= radius * radius; }

Rect CircleCollider2D::localBounds() const {
  float r = std::fabs(radius);
  return {-r, -r, 2 * r, 2 * r};
}

Rect CircleCollider2D::worldBounds() const {
  const Affine2& m = transform().LocalToWorld();
  float r  = std::fabs(radius);
  Vec2  c  = m.Apply(offset);
  // Half width of the ellipse: with a 3, c 4 and radius 1 it is 5.
  float hx = r * std::sqrt(m.a * m.a + m.c * m.c);
  float hy = r * std::sqrt(m.b * m.b + m.d * m.d);
  return {c.x - hx, c.y - hy, 2 * hx, 2 * hy};
}

}  // namespace engine
