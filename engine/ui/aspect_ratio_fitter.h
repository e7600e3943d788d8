// Keeps its rectangle at a width / height ratio, the way the established engines' fitter does:
// one side follows the other, or the rectangle fits inside (or covers) its parent, centred.
#pragma once
#include "engine/core/component.h"

namespace engine {

class RectTransform;

class AspectRatioFitter : public Component {
  ENGINE_COMPONENT(AspectRatioFitter)
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectMode aspectMode  = AspectMode::None;
  float      aspectRatio = 1;  // width / height

  // The layout pass's side: sets the rectangle's anchors and size.
  void Fit();

 protected:
  void Awake() override;  // makes sure the object has a RectTransform
};

}  // namespace engine
