// Clips its subtree to its own rectangle, for drawing and for touches. The clip is the screen
// box around the rectangle (a turned mask clips to its bounding box). On an object with a Filled
// Image the clip is the image's shown part, so a bar's fill uncovers its pattern as it grows.
#pragma once
#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {
  ENGINE_COMPONENT(RectMask2D)
 protected:
  void Awake() override;  // makes sure the object has a RectTransform
};

}  // namespace engine
