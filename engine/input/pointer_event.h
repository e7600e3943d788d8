// What a pointer callback is told. Built for the call; keep the handles, never the event.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEvent {
  int                pointerId = 0;      // 0 for the mouse, the finger's id for a touch
  Vec2               position;           // screen pixels, origin bottom-left
  Vec2               delta;              // since this pointer's previous event
  Vec2               pressPosition;      // where it went down
  Handle<GameObject> pressed;            // topmost object under the press
  Handle<GameObject> current;            // topmost object under the pointer now (none between hits)
  Handle<Camera>     pressCamera;        // the camera that saw the press; none for UI hits
  bool               dragging = false;   // a drag began on a drag handler
};

}  // namespace engine
