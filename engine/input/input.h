// Pointer (mouse and touch as one), and keys. Screen points are pixels with the origin at the
// bottom-left, y up, as world conversions expect.
#pragma once
#include "engine/core/event.h"
#include "engine/core/math.h"

union SDL_Event;

namespace engine {

enum class PointerPhase { Down, Move, Up };

class Input {
 public:
  // Queues a pointer event for the next dispatch (the platform's event pump and the headless
  // player both feed it). pointerId: 0 for the mouse, the touch's id otherwise.
  static void InjectPointer(PointerPhase phase, Vec2 screen, int pointerId = 0);
  static void InjectBack();

  // Frame loop's side.
  static void HandleSdlEvent(const SDL_Event& event);
  static void Dispatch();  // applies this frame's events and calls pointer handlers
  static void EndFrame();
  static void Reset();

  // Everything injected, as it is queued (the session recorder listens here).
  static Event<PointerPhase, Vec2, int>& injected();
  static Event<>&                        backInjected();
};

}  // namespace engine
