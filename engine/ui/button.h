// A pressable control: onClick runs when a press and release land on it with no drag between,
// while it is interactable. Handlers bound in code are not copied with the object.
#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  Event<> onClick;

  Button() = default;
  Button(const Button& other) : Selectable(other) {}

  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
