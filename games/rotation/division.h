// One piece of the rotation puzzle. It knows its place among the controller's pieces and turns
// itself a further quarter through the controller when the pointer goes down on it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"

namespace MatchRotation {

class Controller;

class Division : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(Division)
 public:
  int                        index = 0;  // position in the controller's divisions
  engine::Handle<Controller> parent;     // the controller that cut this piece

  void setRefs(Controller* parent, int index);

  void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace MatchRotation
