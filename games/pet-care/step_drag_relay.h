// Passes every movement of a pointer held on a tool-bar button to its step's DragTool while
// the step is in play: the rub of a step is measured move by move, as the drag events come.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"

namespace Tamagochi {

class ActionStep;

class StepDragRelay : public engine::Component, public engine::DragHandler {
  ENGINE_COMPONENT(StepDragRelay)
 public:
  engine::Handle<ActionStep> step;

  void OnDrag(const engine::PointerEvent& e) override;
};

}  // namespace Tamagochi
