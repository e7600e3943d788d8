// Position, rotation and scale of an object relative to its parent. Rotations are in degrees:
// z turns in the plane (counter-clockwise); x and y turn out of the plane and are drawn as a
// squash (a card flipping about its vertical axis narrows to a line at 90 degrees).
#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalEulerAngles(Vec3 degrees);
  void SetLocalScale(Vec3 s);

  // World space.
  Vec3  position() const;
  void  SetPosition(Vec3 world);
  Vec3  eulerAngles() const;  // sum of the chain's angles
  void  SetEulerAngles(Vec3 world);
  Vec3  lossyScale() const;   // includes the squash of out-of-plane turns
  const Affine2& LocalToWorld() const;
  Affine2        WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2           TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2           InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  GameObject& gameObject() const { return *owner_; }
  Transform*  parent() const;

  void MarkDirty();  // this and every descendant recompute their world matrix

 private:
  friend class GameObject;
  Affine2 LocalMatrix() const;

  GameObject*     owner_;
  Vec3            localPosition_;
  Vec3            localEuler_;
  Vec3            localScale_{1, 1, 1};
  mutable Affine2 world_;
  mutable float   worldZ_ = 0;
  mutable bool    dirty_  = true;
};

}  // namespace engine
