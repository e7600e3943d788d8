// Base of everything a canvas draws (Image, RawImage, Text): a colour tint and whether it takes
// touches. A graphic with alpha 0 still takes touches while raycastTarget is on, the way the
// established engines have invisible blockers; turn raycastTarget off to let touches through.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool  raycastTarget = true;
  // The least area that takes touches (canvas units), centred on the rectangle: a small picture
  // keeps a finger-sized target. Inside it every point counts, whatever HitTest says.
  Vec2 hitSize{0, 0};

  RectTransform& rectTransform() const;
  Canvas*        canvas() const;  // the top-level canvas it is under, or null

  // A multiplier on color set by selectables (pressed and disabled looks).
  void  SetTransitionTint(Color tint) { transitionTint_ = tint; }
  Color transitionTint() const { return transitionTint_; }

  // Natural size in canvas units, for layout groups that control their children's size.
  virtual Vec2 preferredSize() const { return {}; }

  // The canvas's side. alpha: the CanvasGroup alphas above it, multiplied.
  virtual void DrawGraphic(float alpha) = 0;
  // Whether a point of its rectangle (local canvas units, already inside) takes the touch.
  virtual bool HitTest(Vec2 local) const;
  // Whether a local point lies in the hitSize area (false when hitSize is not set).
  bool InHitArea(Vec2 local) const;

 protected:
  Graphic() = default;
  void  Awake() override;  // makes sure the object has a RectTransform
  Color drawColor(float alpha) const;

 private:
  Color transitionTint_{1, 1, 1, 1};
};

}  // namespace engine
