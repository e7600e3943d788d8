// Base of the 2D colliders: a shape in its object's local space (so the transform's position,
// rotation, scale and out-of-plane squash all apply), shifted by offset. Enabled colliders are
// what Physics2D queries and the world's pointer routing hit.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec2 offset;  // shape centre in local units

  bool OverlapPoint(Vec2 world) const;  // false while the transform squashes it to (almost) a line
  virtual Rect worldBounds() const;     // axis-aligned box around the shape in world units

 protected:
  virtual bool ContainsLocal(Vec2 shapePoint) const = 0;  // point relative to offset, local units
  virtual Rect localBounds() const = 0;                   // relative to offset, local units

  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
