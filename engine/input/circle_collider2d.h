// A circle around the collider's offset, in local units: a scaled or squashed object makes it an
// ellipse.
#pragma once
#include "engine/input/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;

  Rect worldBounds() const override;  // tight around the ellipse

 protected:
  bool ContainsLocal(Vec2 p) const override;
  Rect localBounds() const override;
};

}  // namespace engine
