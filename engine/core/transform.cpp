/*
 * Derives world placement from local values on demand. Setters store the value and mark the
 * subtree dirty; LocalToWorld rebuilds the cached matrix at the next read, bringing the ancestors
 * up to date first. World setters convert to local values and go through the local setters.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(Vec3 degrees) {
  localEuler_ = degrees;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  if (dirty_) return;  // descendants of a dirty transform are dirty already
  dirty_ = true;
  for (auto& child : owner_->children()) child->transform().MarkDirty();
}

Affine2 Transform::LocalMatrix() const {
  // A y turn of 60 degrees halves the width: scale 2 becomes 1.
  Vec2 squash{localScale_.x * std::cos(localEuler_.y * kDeg2Rad),
              localScale_.y * std::cos(localEuler_.x * kDeg2Rad)};
  return Affine2::TRS(localPosition_.xy(), localEuler_.z, squash);
}

const Affine2& Transform::LocalToWorld() const {
  if (dirty_) {
    if (Transform* p = parent()) {
      world_  = p->LocalToWorld() * LocalMatrix();
      worldZ_ = p->position().z + localPosition_.z;
    } else {
      world_  = LocalMatrix();
      worldZ_ = localPosition_.z;
    }
    // Reading the parent has cleaned it too, so no clean transform is left under a dirty one,
    // which MarkDirty's early return relies on.
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Affine2& m = LocalToWorld();
  return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vec3 world) {
  if (Transform* p = parent()) {
    Vec2 local = p->InverseTransformPoint(world.xy());
    SetLocalPosition({local.x, local.y, world.z - p->position().z});
  } else {
    SetLocalPosition(world);
  }
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (Transform* p = parent(); p; p = p->parent()) e = e + p->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vec3 world) {
  Transform* p = parent();
  SetLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

Vec3 Transform::lossyScale() const {
  const Affine2& m = LocalToWorld();
  // Lengths of the matrix columns, so a mirrored x or y reads as positive; z is not in the matrix
  // and is multiplied up the chain.
  Vec3 s{std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d), localScale_.z};
  for (Transform* p = parent(); p; p = p->parent()) s.z *= p->localScale_.z;
  return s;
}

}  // namespace engine
