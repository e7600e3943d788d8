#include "engine/input/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/physics2d.h"

namespace engine {

bool Collider2D::OverlapPoint(Vec2 world) const {
  const Affine2& m = transform().LocalToWorld();
  // An edge-on card has no area (cos 90 degrees is about 4e-8 in floats, not 0); inverting it
  // would blow every point up or fold it onto the origin.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-6f) return false;
  return ContainsLocal(m.Inverse().Apply(world) - offset);
}

Rect Collider2D::worldBounds() const {
  Rect           r = localBounds();
  const Affine2& m = transform().LocalToWorld();
  Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  Vec2 lo = m.Apply(corners[0] + offset), hi = lo;
  for (Vec2 c : corners) {
    Vec2 p = m.Apply(c + offset);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Collider2D::OnEnable() { Physics2D::Register(this); }
void Collider2D::OnDisable() { Physics2D::Unregister(this); }

}  // namespace engine
