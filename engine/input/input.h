// Pointer (mouse and touch as one), and keys. Screen points are pixels with the origin at the
// bottom-left, y up, as world conversions expect.
//
// Every pointer has an id: 0 for the mouse, the finger's id for a touch. The primary pointer is
// the one that went down while no other was the primary; the GetPointer* queries and
// pointerPosition() follow it (with nothing pressed, the pointer that moved last).
// Events are queued as they arrive and applied, in order, by Dispatch at the start of a frame;
// pointer handlers run there too (engine/input/pointer_router.h).
#pragma once
#include "engine/core/event.h"
#include "engine/core/math.h"

union SDL_Event;

namespace engine {

enum class PointerPhase { Down, Move, Up };

// The keys games may ask about. Back is Escape on desktop, the system back button elsewhere.
enum class Key { Back, Enter, Space, Backspace, Left, Right, Up, Down, P, Count };

struct Touch {
  int  id = 0;
  Vec2 position;
};

class Input {
 public:
  // Queues a pointer event for the next dispatch (the platform's event pump and the headless
  // player both feed it). pointerId: 0 for the mouse, the touch's id otherwise.
  static void InjectPointer(PointerPhase phase, Vec2 screen, int pointerId = 0);
  static void InjectBack();
  static void InjectKey(Key key);  // Key::Back goes through InjectBack

  // Per-frame state of the primary pointer.
  static bool GetPointerDown();  // pressed this frame
  static bool GetPointer();      // held, or pressed at some moment of this frame
  static bool GetPointerUp();    // released this frame
  static Vec2 pointerPosition(); // last known position of the primary pointer
  static int  pointerId();       // id of the primary pointer (the last one, when none is held)
  static bool pointerKnown();    // any pointer event seen since the last Reset

  // Pointers held now (mouse included), in the order they went down.
  static int   touchCount();
  static Touch touch(int index);  // index 0 .. touchCount()-1; a default Touch otherwise

  // Keys: true in the frame the key came.
  static bool backPressed() { return GetKeyDown(Key::Back); }
  static bool GetKeyDown(Key key);

  // Frame loop's side.
  static void HandleSdlEvent(const SDL_Event& event);
  static void Dispatch();  // applies this frame's events and calls pointer handlers
  static void EndFrame();  // ends the per-frame flags
  static void Reset();     // forgets queued events, held pointers and keys (not listeners)

  // Everything injected, as it is queued (the session recorder listens here).
  static Event<PointerPhase, Vec2, int>& injected();
  static Event<>&                        backInjected();
};

}  // namespace engine
