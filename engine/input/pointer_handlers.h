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

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;  // came over it (pressed or not)
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& e) = 0;  // left it, or was lifted off it
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;  // released after a drag
};

}  // namespace engine
