// A wheel that turns as its object travels sideways, as if it rolled on the rail: one turn for
// every 2πr world units along x, clockwise when moving right.
#pragma once
#include "engine/core/component.h"

namespace Counting {

class RollingWheel : public engine::Component {
  ENGINE_COMPONENT(RollingWheel)
 public:
  float radius = 0.2f;  // world units

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float lastX_ = 0;
  float angle_ = 0;  // degrees
};

}  // namespace Counting
