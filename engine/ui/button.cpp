/*
 * Passes a pointer click on to onClick while the button is interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
