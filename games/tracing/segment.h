// One piece of a form's stroke: a UI image that turns from the unpainted to the painted colour
// when a pressed finger slides onto it. Its picture takes touches where it is opaque; the next
// segment, drawn over its round end, takes them from there, so a finger on the path is on the
// segment of that stretch. A press on it counts as entering it, for a mouse that was over it
// before it was pressed.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Image;
}

namespace Tracing {

class Segment : public engine::Component, public engine::PointerEnterHandler, public engine::PointerDownHandler {
  ENGINE_COMPONENT(Segment)
 public:
  engine::Handle<engine::Image> image;    // its own image, taken by Init
  int                           index   = 0;
  bool                          painted = false;
  bool                          HandJump = false;  // a new stroke begins after it: the hand jumps

  void Init(int i);
  void SetColor(engine::Color c);

  void OnPointerEnter(const engine::PointerEvent& e) override;
  void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace Tracing
