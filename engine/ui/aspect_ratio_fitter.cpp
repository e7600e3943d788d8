/*
 * Sizes a rectangle from its aspect ratio, either from its own other side or from its parent's
 * size.
 */
#include "engine/ui/aspect_ratio_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void AspectRatioFitter::Awake() { RectTransform::Ensure(gameObject()); }

void AspectRatioFitter::Fit() {
  RectTransform& rt    = RectTransform::Ensure(gameObject());
  // The floor keeps the division by ratio below finite.
  float          ratio = aspectRatio > 1e-4f ? aspectRatio : 1e-4f;
  switch (aspectMode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight: rt.SetSizeWithCurrentAnchors(Axis::Vertical, rt.rect().w / ratio); return;
    case AspectMode::HeightControlsWidth: rt.SetSizeWithCurrentAnchors(Axis::Horizontal, rt.rect().h * ratio); return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      RectTransform* parent = rt.parentRectTransform();
      if (!parent) return;
      Vec2 p = parent->size();
      Vec2 want;
      // The parent is wider than the ratio: fitting follows its height, enveloping its width.
      bool wider = p.y * ratio < p.x;
      // For a 200 x 100 parent and ratio 1, wider is true: fitting wants 100 x 100, enveloping 200
      // x 200.
      if (wider == (aspectMode == AspectMode::FitInParent)) want = {p.y * ratio, p.y};
      else want = {p.x, p.x / ratio};
      rt.anchorMin        = {0, 0};
      rt.anchorMax        = {1, 1};
      rt.anchoredPosition = {0, 0};
      // With anchors stretched over the parent, sizeDelta is the difference from its size: 100 x
      // 100 in 200 x 100 gives (-100, 0).
      rt.sizeDelta        = want - p;
      return;
    }
  }
}

}  // namespace engine
