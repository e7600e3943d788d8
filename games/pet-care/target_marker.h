// The ring that shows where the current step's tool goes: it breathes gently so a child sees it.
#pragma once
#include "engine/core/component.h"

namespace Tamagochi {

class TargetMarker : public engine::Component {
  ENGINE_COMPONENT(TargetMarker)
 public:
  float baseScale = 1;     // the ring's own scale
  float amplitude = 0.08f; // fraction of growth at the top of a breath
  float period    = 1.2f;  // seconds of one breath

 protected:
  void Update() override;

 private:
  double time_ = 0;
};

}  // namespace Tamagochi
