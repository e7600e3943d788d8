// Scales its object's sprite, at start, so the picture covers the main camera's whole view and
// keeps its proportions: the larger of view height / sprite height and view width / sprite width.
#pragma once
#include "engine/core/component.h"

class Background : public engine::Component {
  ENGINE_COMPONENT(Background)

 protected:
  void Start() override;
};
