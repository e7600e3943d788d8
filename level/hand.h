// The pointing hand of the tutorials: it taps a spot, taps one spot and then another, or
// presses, drags and lets go, over and over until the game starts another gesture, switches
// the hand off or destroys it.
//
// A gesture is a chain of steps (waits, state changes, travels); `routine` is the step running
// now. Every gesture stops it before starting, so a new gesture replaces the old one; TravelTo
// alone leaves it running. Waits between steps are real time; travel and tracing follow each
// frame's game time. All steps end with the hand's object.
//
// Points are positions of the hand's own object in the space that object lives in: world
// points for a hand among the scene's objects, screen pixels for a hand under a canvas (there
// the point is where its RectTransform's pivot lies). The builders in hand_prefab.h put the
// fingertip on that point.
#pragma once
#include <functional>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
}

class Hand : public engine::Component {
  ENGINE_COMPONENT(Hand)
 public:
  // One point of a traced path. jump: from this point the hand jumps to the next instead of
  // tracing to it.
  struct Pair {
    engine::Vec2 pos;
    bool         jump = false;
  };
  using Callback = std::function<void()>;

  engine::Handle<engine::Animator> animator;  // states "Click", "Hold" and "Release"
  // Travel progress (0..1) to blend factor; the flat line at 1 jumps straight to the end.
  engine::AnimationCurve moveCurve = engine::AnimationCurve::Constant(0, 1, 1);
  engine::RoutineHandle  routine;  // the step running now (a copy of the hand starts with none)

  Hand() = default;
  Hand(const Hand& other);

  // Looks: play the animator's state of that name.
  void Click();
  void Hold();
  void Release();

  void         Pos(engine::Vec3 pos);  // puts the hand there
  engine::Vec3 position() const;       // where the hand is, in the same space as Pos

  // Moves to pos over time seconds along moveCurve, then calls endCallback. Becomes the
  // current step without stopping the one running. time <= 0: no move, the callback at once.
  void TravelTo(engine::Vec3 pos, float time, Callback endCallback = {});

  // Looping gestures; each first stops the current step.
  void Click(engine::Vec3 pos);                          // tap at pos every 2 s
  void ClickStatic();                                    // tap where the hand stands every 2 s
  void ClickTravelClick(engine::Vec3 start, engine::Vec3 end);  // tap, move, tap: every 6 s
  void HoldAndTravel(engine::Vec3 start, engine::Vec3 end);     // press, drag, release: every 4 s
  // Traces path at speed (units of the points per second), waiting delay game seconds before
  // and after each round; the animation state is left as it is. A path needs two points, or
  // one point and a delay above 0; a speed not above 0 is refused.
  void HoldAndTrace(std::vector<Pair> path, float speed, float delay);

  void Stop();  // ends the current step, if any

 private:
  void            Play(const char* state);
  void            After(float wait, Callback step);  // the step after wait real seconds, as the current step
  engine::Routine Travel(engine::Vec3 pos, float time, Callback endCallback);
  engine::Routine Trace(std::vector<Pair> path, float speed, float delay);
};
