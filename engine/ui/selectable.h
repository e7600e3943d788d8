// Base of the UI controls a child presses (Button): whether it reacts, and how it looks while
// pressed and while it does not react. The looks tint the target graphic (colour multipliers,
// the graphic's own colour untouched) and, with pressedScale, shrink or grow the object about
// its pivot while the pointer holds it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handlers.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool            interactable = true;
  Handle<Graphic> targetGraphic;  // none: the graphic on the same object

  bool  tintTransition = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 1;  // 1: no scale look; 0.9: a press shrinks it by a tenth

  // Its own flag and every CanvasGroup above it allow interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_.value; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  Selectable() = default;
  void LateUpdate() override;  // keeps the look in step with the state
  void OnDisable() override;

 private:
  Graphic* Target() const;
  void     SetScaleLook(bool on);

  NotCopied<bool>  pressed_;
  NotCopied<int>   pointer_;
  NotCopied<float> scaleApplied_;  // the factor now on localScale; 0: none
};

}  // namespace engine
