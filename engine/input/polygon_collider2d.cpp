/*
 * Tests a point against a polygon by counting edge crossings, and bounds the polygon with the
 * smallest box around its points.
 */
#include "engine/input/polygon_collider2d.h"

#include <algorithm>

namespace engine {

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
  if (points.size() < 3) return false;
  // Even-odd rule: count the edges a ray towards +x crosses.
  bool        inside = false;
  std::size_t n      = points.size();
  // j trails i, starting at the last point, so the closing edge is tested too.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 a = points[i], b = points[j];
    // A corner shared by a rising pair of edges counts once, and level edges are skipped, which
    // keeps the divisor below from being zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

Rect PolygonCollider2D::localBounds() const {
  if (points.empty()) return {};
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
