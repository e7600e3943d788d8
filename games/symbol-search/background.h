// The board behind the cells: a selection whose press began here (between cells) ends when that
// pointer is released.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"

namespace Crosswords {

class Controller;

class Background : public engine::Component, public engine::PointerUpHandler {
  ENGINE_COMPONENT(Background)
 public:
  engine::Handle<Controller> cc;  // found on the object or above when it starts

  void PointerUpCallback();
  void OnPointerUp(const engine::PointerEvent&) override { PointerUpCallback(); }

 protected:
  void Start() override;
};

}  // namespace Crosswords
