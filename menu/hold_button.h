// A control that acts only after being held down for a while: a second confirmation for what
// cannot be undone by a tap. While held, the fill image grows from empty to full; lifting the
// finger early empties it and nothing happens; at full onHeld runs once, and the finger must
// lift before it can run again.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Image;
}

namespace Menu {

class HoldButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
  ENGINE_COMPONENT(HoldButton)
 public:
  float                        seconds = 3;  // real seconds to hold
  engine::Handle<engine::Image> fill;         // Filled horizontally, grows with the hold
  engine::Event<>              onHeld;
  engine::Event<>              onPressed;    // a hold began (for its sound)

  float progress() const;  // 0..1

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Reset();

  bool  holding_ = false;
  bool  done_    = false;  // ran for this press
  float held_    = 0;
};

}  // namespace Menu
