// An aspect-ratio fitter whose ratio follows the screen's shape: 2.0 on squarish screens
// (Ratios::ratio below 1.34, tablets), 1.33 on wide ones (phones). Set once at start.
#pragma once
#include "engine/ui/aspect_ratio_fitter.h"

class BackgroundFitter : public engine::AspectRatioFitter {
  ENGINE_COMPONENT(BackgroundFitter)

 protected:
  void Start() override;
};
