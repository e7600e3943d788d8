// A rectangle centred on the collider's offset, in local units.
#pragma once
#include "engine/input/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};

 protected:
  bool ContainsLocal(Vec2 p) const override;
  Rect localBounds() const override;
};

}  // namespace engine
