// Routes pointer events to the pointer handlers (engine/input/pointer_handlers.h), each pointer
// id on its own, the way the established engines do:
//   down     the topmost hit (over every raycaster: UI over the world) is the press target;
//            PointerDown goes to it
//   move     past the drag threshold while pressed: BeginDrag then Drag, from the press target;
//            later moves: Drag
//   release  PointerUp from the press target; EndDrag when a drag began; PointerClick when no
//            drag began and the release lands on the same click handler the press found
//   enter/exit  each event of a pointer (pressed or hovering) finds the nearest enter handler
//            of its topmost hit; when that changes, PointerExit goes to the old one (still
//            live) and PointerEnter to the new one. A release exits after Up, EndDrag and
//            Click, so a drop still sees what it was dropped on.
// Each callback bubbles: see pointer_handlers.h. Targets destroyed mid-gesture are skipped.
#pragma once
#include <vector>

#include "engine/input/input.h"
#include "engine/input/raycaster.h"

namespace engine {

class PointerRouter {
 public:
  static constexpr float kDragThreshold = 10;  // reference-screen pixels
  static float dragThreshold();                // in screen pixels, scaled with the screen's height

  // UI canvases register while enabled and remove themselves before they go (the router keeps
  // the pointer). Equal priorities and keys: the later registered first.
  static void AddRaycaster(Raycaster* raycaster);
  static void RemoveRaycaster(Raycaster* raycaster);

  // Everything under a screen point, topmost first (pointers good for this frame only).
  static std::vector<RaycastHit> RaycastAll(Vec2 screen);
  static GameObject* ObjectAt(Vec2 screen);  // the topmost hit object, or null
  // The topmost hit under the primary pointer, this frame, came from a UI raycaster. Decided by
  // the frame's last event of that pointer, so a button that hides itself on click still counts.
  static bool IsPointerOverUI();
  static bool IsPointOverUI(Vec2 screen);
  static bool pressed(int pointerId);  // a gesture of that pointer is under way

  // Input's side.
  static void Route(PointerPhase phase, Vec2 screen, int pointerId, bool primary);
  static void EndFrame();
  static void Reset();  // drops gestures without callbacks; raycasters stay registered
};

}  // namespace engine
