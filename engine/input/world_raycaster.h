// The world's raycaster: for each camera from the highest depth down (the last drawn is on top),
// the colliders under the point on the layers that camera draws, in Physics2D's order.
#pragma once
#include "engine/input/raycaster.h"

namespace engine {

class WorldRaycaster final : public Raycaster {
 public:
  int  priority() const override { return kWorldPriority; }
  bool isUI() const override { return false; }
  void Raycast(Vec2 screen, std::vector<RaycastHit>& hits) override;
};

}  // namespace engine
