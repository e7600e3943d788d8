// A vertical line across the screen at the object's horizontal place: a swipe that crosses it,
// in either direction, runs `method`; a press and release on one side does not. The line's
// place is taken when it starts. A world line compares the swipe with it through the main
// camera; a UI line (whose place is on the screen already) directly.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

namespace Washing {

class HorizontalLine : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
  ENGINE_COMPONENT(HorizontalLine)
 public:
  std::vector<std::function<void()>> method;
  float x    = 0;  // the object's world x, taken at start
  float last = 0;  // screen x where the last press began

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void Start() override;
};

}  // namespace Washing
