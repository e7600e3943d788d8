/*
 * Each LateUpdate works the angles out afresh from how far the object stands from its x at Start,
 * so they depend on its position alone and not on the frames in between.
 */
#include "games/racing/rolling_wheels.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace Racing {

float RollingWheels::Turned(float distance, float radius) {
  if (radius <= 0) return 0;
  // Distance over radius is the angle in radians: 0.314 units at radius 0.2 gives 1.57, about -90
  // degrees. Moving left gives positive angles.
  return -std::fmod(distance / radius * 180 / std::numbers::pi_v<float>, 360.0f);
}

void RollingWheels::Start() { startX_ = transform().position().x; }

void RollingWheels::LateUpdate() {
  const float distance = transform().position().x - startX_;
  for (Wheel& w : wheels)
    if (engine::GameObject* wheel = w.object.Get()) wheel->transform().SetLocalEulerAngles({0, 0, Turned(distance, w.radius)});
  engine::SkeletonRenderer* renderer = figure.Get();
  engine::Skeleton*         skeleton = renderer ? renderer->skeleton() : nullptr;
  if (!skeleton || bones.empty()) return;
  for (const Bone& b : bones)
    if (engine::Skeleton::Bone* bone = skeleton->FindBone(b.name)) bone->rotation = Turned(distance, b.radius);
  skeleton->UpdateWorldTransform();
}

}  // namespace Racing
