// Grows a skeletal figure in the UI with the screen height, once at start
// (Ratios::SetElementScale on its own element).
#pragma once
#include "engine/core/component.h"

class SkeletonResize : public engine::Component {
  ENGINE_COMPONENT(SkeletonResize)

 protected:
  void Start() override;
};
