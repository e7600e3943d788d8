// A painting button that acts on a tap (tap_tracker.h): released less than 5 pixels from where
// it was pressed, so a press that scrolls the button's row does nothing.
#pragma once
#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"
#include "games/painting/tap_tracker.h"

namespace Paint {

class TapButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  TapTracker tap;

  void OnPointerDown(const engine::PointerEvent& e) override { tap.Down(e.position); }
  void OnPointerUp(const engine::PointerEvent& e) override {
    if (tap.Up(e.position)) OnTap();
  }

 protected:
  virtual void OnTap() = 0;  // what the button does
};

}  // namespace Paint
