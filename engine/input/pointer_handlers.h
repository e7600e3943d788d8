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

// Enter and exit follow a pressed pointer (a finger, or the mouse with its button down) over
// the objects under it: each object that comes to lie under it, itself or as a parent of the
// topmost hit, gets Enter once (the press counts: before PointerDown); each it leaves gets Exit,
// and the release leaves them all. A hovering mouse with no button down sends neither. Unlike
// the other callbacks these do not stop at the nearest handler: every object on the way is told.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;  // a pressed pointer came over it
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& e) = 0;  // the pointer left it, or was released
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
