/*
 * Turns the wheel in LateUpdate by the distance its object has moved since the last turn.
 */
#include "games/counting/rolling_wheel.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"

namespace Counting {

void RollingWheel::Start() { lastX_ = transform().position().x; }

void RollingWheel::LateUpdate() {
  const float x = transform().position().x;
  if (x == lastX_ || radius <= 0) return;
  // Moving 0.12 right at radius 0.24 is half a radian, about -28.6 degrees.
  angle_ = std::fmod(angle_ - (x - lastX_) / radius * 180 / std::numbers::pi_v<float>, 360.0f);
  lastX_ = x;
  transform().SetLocalEulerAngles({0, 0, angle_});
}

}  // namespace Counting
