// Clips its subtree to its own rectangle, for drawing and for touches. The clip is the screen
// box around the rectangle (a turned mask clips to its bounding box).
#pragma once
#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {
  ENGINE_COMPONENT(RectMask2D)
 protected:
  void Awake() override;  // makes sure the object has a RectTransform
};

}  // namespace engine
