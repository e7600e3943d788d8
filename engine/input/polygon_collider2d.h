// A closed polygon through points (local units, around the offset); concave shapes are fine.
// Fewer than three points enclose nothing.
#pragma once
#include <vector>

#include "engine/input/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  ENGINE_COMPONENT(PolygonCollider2D)
 public:
  std::vector<Vec2> points;

 protected:
  bool ContainsLocal(Vec2 p) const override;
  Rect localBounds() const override;
};

}  // namespace engine
