// Pointer callbacks. A component opts in by inheriting the interfaces it wants, for example
//   class Card : public Component, public PointerClickHandler { ... };
// A callback goes to the nearest object, from the one hit upward through its parents, that has
// an active, enabled component implementing it, and to every such component on that object.
// Only objects with a collider (world) or a UI graphic that receives touches are hit.
#pragma once
#include "engine/input/pointer_event.h"

namespace engine {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;  // pressed on it
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;  // released, wherever, after a press on it
};

// Enter is for a pressed pointer only: at the press, and each time a move brings it over another
// handler (the nearest one above the topmost hit), so sliding a finger enters one thing after
// another. A hovering mouse enters nothing.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;  // the pressed pointer came over it
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;  // pressed and released on it, no drag
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;  // moved past the drag threshold
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;  // each move while dragging
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;  // released after a drag
};

}  // namespace engine
