/*
 * Runs the tutorial gestures as chains of timed steps. A gesture stops the running step, then
 * starts one whose callback starts the next; the last callback calls the gesture again, which
 * makes it loop. After and TravelTo both store what they start in routine, so Stop reaches the
 * step started last. Tracing differs: it is one routine that loops by itself. Moves go through
 * Pos, which serves hands under a canvas and in the world.
 */
#include "level/hand.h"

#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "frame/utils.h"

// The running step belongs to this hand's routines only: a copy must not stop the original's.
Hand::Hand(const Hand& other) : engine::Component(other), animator(other.animator), moveCurve(other.moveCurve) {}

void Hand::Play(const char* state) {
  if (engine::Animator* a = animator.Get()) {
    a->Play(state);
    return;
  }
  engine::Log::Warning("Hand on '" + gameObject().name() + "': no animator to play \"" + state + "\"");
}

void Hand::Click() { Play("Click"); }
void Hand::Hold() { Play("Hold"); }
void Hand::Release() { Play("Release"); }

void Hand::Pos(engine::Vec3 pos) {
  if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) {
    engine::RectTransform* parent = rt->parentRectTransform();
    if (!parent) {
      engine::Log::Warning("Hand on '" + gameObject().name() + "' has a RectTransform but no UI parent; not moved");
      return;
    }
    // Move the pivot by the difference, in the parent's units, so anchors stay as they are.
    rt->localToScreen();  // brings localPosition up to date
    engine::Vec2 now  = transform().localPosition().xy();
    engine::Vec2 want = parent->ScreenToLocalPoint(pos.xy());
    // If the pivot is at x 30 in the parent and the target maps to 50, anchoredPosition.x grows by
    // 20, wherever the anchors are.
    rt->anchoredPosition += want - now;
    rt->localToScreen();
    return;
  }
  transform().SetPosition(pos);
}

engine::Vec3 Hand::position() const {
  if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) return rt->LocalToScreenPoint({0, 0});
  return transform().position();
}

void Hand::Stop() {
  if (routine) StopRoutine(routine);
  routine = {};
}

void Hand::After(float wait, Callback step) {
  routine = StartRoutine(Quillory::Utils::ActionRoutine(wait, std::move(step)));
}

engine::Routine Hand::Travel(engine::Vec3 pos, float time, Callback endCallback) {
  if (time > 0) {
    engine::Vec3 start = position();
    double       t     = 0;  // a double, so 120 frames of 1/60 s reach 2 exactly
    while (t < time) {
      co_await engine::NextFrame();
      t += engine::Time::deltaTime();
      // The default curve is flat at 1, so the hand arrives on the first frame, yet endCallback
      // still waits out the full time. The clamp keeps a curve that leaves 0..1 from carrying the
      // hand past either end.
      float k = engine::Clamp01(moveCurve.Evaluate(float(t / time)));
      Pos(engine::Vec3::Lerp(start, pos, k));
    }
  }
  if (endCallback) endCallback();
}

void Hand::TravelTo(engine::Vec3 pos, float time, Callback endCallback) {
  routine = StartRoutine(Travel(pos, time, std::move(endCallback)));
}

void Hand::Click(engine::Vec3 pos) {
  Stop();
  Pos(pos);
  After(1, [this, pos] {
    Click();
    After(1, [this, pos] { Click(pos); });
  });
}

void Hand::ClickStatic() {
  Stop();
  After(1, [this] {
    Click();
    After(1, [this] { ClickStatic(); });
  });
}

// One round is two waits of 1 second, a travel of 2 and two more waits of 1: 6 seconds.
void Hand::ClickTravelClick(engine::Vec3 start, engine::Vec3 end) {
  Stop();
  Pos(start);
  After(1, [this, start, end] {
    Click();
    After(1, [this, start, end] {
      TravelTo(end, 2, [this, start, end] {
        After(1, [this, start, end] {
          Click();
          After(1, [this, start, end] { ClickTravelClick(start, end); });
        });
      });
    });
  });
}

void Hand::HoldAndTravel(engine::Vec3 start, engine::Vec3 end) {
  Stop();
  Pos(start);
  After(1, [this, start, end] {
    Hold();
    // The drag starts in the same callback as the hold look, with no wait between, so a round is 1
    // + 2 + 0.5 + 0.5 = 4 seconds.
    TravelTo(end, 2, [this, start, end] {
      After(0.5f, [this, start, end] {
        Release();
        After(0.5f, [this, start, end] { HoldAndTravel(start, end); });
      });
    });
  });
}

engine::Routine Hand::Trace(std::vector<Pair> path, float speed, float delay) {
  if (delay != 0) co_await engine::Seconds(delay);
  for (;;) {
    Pos(engine::Vec3(path[0].pos.x, path[0].pos.y, 0));
    // With four points and a jump on the second, i = 1 traces first to second, then i goes from 2
    // to 3 and third to fourth is traced.
    for (std::size_t i = 1; i < path.size(); ++i) {
      // The segment that starts at a jump point is skipped; the last one is always traced.
      if (path[i - 1].jump && i < path.size() - 1) ++i;
      engine::Vec2 from = path[i - 1].pos, to = path[i].pos;
      // A segment of 300 units at speed 150 lasts 2 seconds; two equal points give 0, for which k
      // below is set to 1 instead of dividing by it.
      double       d    = engine::Vec2::Distance(from, to) / speed;
      double       t    = 0;
      do {  // at least a frame a segment, so a round of points on one spot still yields
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        float k = d > 0 ? engine::Clamp01(float(t / d)) : 1.0f;
        Pos(engine::Vec2::Lerp(from, to, k));
      } while (t < d);
    }
    if (delay != 0) co_await engine::Seconds(delay);
  }
}

void Hand::HoldAndTrace(std::vector<Pair> path, float speed, float delay) {
  Stop();
  // A round with no segment and no wait would never give the frame back.
  if (path.empty() || (path.size() < 2 && !(delay > 0))) {
    engine::Log::Warning("Hand on '" + gameObject().name() + "': HoldAndTrace needs two points, or one and a delay "
                         "above 0; got " + std::to_string(path.size()) + " points");
    return;
  }
  // Written as a negation so that a NaN speed is refused too. A single point passes with any
  // speed, since Trace then has no segment to divide for.
  if (path.size() >= 2 && !(speed > 0)) {
    engine::Log::Warning("Hand on '" + gameObject().name() + "': HoldAndTrace speed must be above 0, got " +
                         std::to_string(speed));
    return;
  }
  routine = StartRoutine(Trace(std::move(path), speed, delay));
}
