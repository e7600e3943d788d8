/*
 * Runs the game as a cycle of Next, In, a form being traced, and Next again. Start2 and Restart2
 * fill leftItems and lead to a Next without a form; In takes the front template, and LoadItem puts
 * a copy on the board and starts the hand. A completed Form calls Next with its object, and
 * OutRoutine removes it before In or End runs. handInstance and handRoutine are shared: LoadItem
 * starts the demonstration, OutRoutine stops it.
 */
#include "games/tracing/controller.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "frame/utils.h"
#include "games/tracing/form.h"
#include "games/tracing/segment.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "sound/manager_sound.h"

namespace Tracing {

namespace {

// A screen point (pixels, origin bottom-left) in reference pixels (origin top-left), as scripts
// give them.
std::string Reference(engine::Vec2 screen) {
  // Scales to the reference size and turns y over. On a screen 1000 high with a reference height
  // of 500, a y of 200 from the bottom is 800 from the top and comes out as 400.
  const float x = screen.x * float(engine::Screen::kReferenceWidth) / float(engine::Screen::width());
  const float y = (float(engine::Screen::height()) - screen.y) * float(engine::Screen::kReferenceHeight) /
                  float(engine::Screen::height());
  return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y));
}

}  // namespace

// One static handle serves all forms. It has to be set before LoadItem calls Form::Init, which
// reads the unpainted colour through it.
void Controller::Awake() { Form::controller = this; }

void Controller::Start2() {
  leftItems.clear();
  if (debug) {
    iterations = int(items.size());
    leftItems  = items;
  } else {
    for (int i : Quillory::Utils::ShuffledIndexArray(int(items.size()))) leftItems.push_back(items[std::size_t(i)]);
  }
  engine::GameObject* parent = itemParent.Get();
  if (engine::GameObject* model = handTemplate.Get(); model && parent) {
    engine::GameObject* hand = engine::GameObject::Instantiate(*model, parent);
    hand->SetActive(false);
    handInstance = hand;
  } else {
    engine::Log::Warning("Tracing: no hand template or item parent; the forms are not demonstrated");
  }
  LogPlan();
  // The first form comes a frame later, once the level's start has stopped the narration and
  // begun the instruction: its name then follows the instruction instead of being cut off.
  engine::Handle<Controller> self(this);
  // The callback goes through a handle because it runs later, and does nothing if the handle no
  // longer gives a controller.
  StartRoutine(Quillory::Utils::ActionRoutine(0, [self] {
    if (Controller* c = self.Get()) c->Next(nullptr);
  }));
}

void Controller::Restart2() {
  leftItems.clear();
  for (int i : Quillory::Utils::ShuffledIndexArray(int(items.size()))) leftItems.push_back(items[std::size_t(i)]);
  LogPlan();
  Next(nullptr);
}

// The forms in play order, each with its segment centres where the form will stand.
void Controller::LogPlan() const {
  const int count = std::min(iterations, int(leftItems.size()));
  for (int k = 0; k < count; ++k) {
    engine::GameObject* item = leftItems[std::size_t(k)].Get();
    if (!item) continue;
    std::string points;
    // The last child is left out, as in Form::Init. Adding 1 to c, rather than subtracting 1 from
    // the unsigned count, keeps an item without children from wrapping round to a huge limit.
    for (std::size_t c = 0; c + 1 < item->childCount(); ++c) {
      engine::GameObject* child = item->child(c);
      auto*               rt    = child->GetComponent<engine::RectTransform>();
      auto*               seg   = child->GetComponent<Segment>();
      if (!rt || !seg) continue;
      points += " " + Reference(rt->LocalToScreenPoint({0, 0}));
      if (seg->HandJump) points += " /";
    }
    engine::Log::Info("Tracing: path " + std::to_string(k + 1) + " " + item->name() + ":" + points);
  }
}

// On entry currentLevel equals the forms completed, because it goes up when a form is brought in.
// Starting from 0 with iterations 3, the calls see 0, 1, 2 and 3: the bar gets 0, 1/3, 2/3 and 1,
// and the fourth call leads to End.
void Controller::Next(engine::GameObject* item) {
  if (ProgressBar* b = bar.Get()) b->SetAmount(iterations > 0 ? float(currentLevel) / float(iterations) : 1.0f);
  if (item) ManagerSound::PlayEffect(doneSound);
  if (currentLevel >= iterations || leftItems.empty()) {
    StartRoutine(OutRoutine(item, &Controller::End));
    return;
  }
  if (!item) {
    In();
  } else {
    Answer(true);
    StartRoutine(OutRoutine(item, &Controller::In));
  }
  currentLevel += 1;
}

void Controller::In() {
  if (leftItems.empty()) return;
  Object next = leftItems.front();
  leftItems.erase(leftItems.begin());
  LoadItem(next.Get());
  PlayInAnimation();
}

void Controller::PlayInAnimation() {
  if (engine::Animator* a = areaAnimControl.Get()) a->Play(inAnimation);
  ManagerSound::PlayEffect(inSound);
}

void Controller::LoadItem(engine::GameObject* item) {
  engine::GameObject* parent = itemParent.Get();
  if (!item || !parent) {
    engine::Log::Warning("Tracing: a form or the item parent is missing; nothing to trace");
    return;
  }
  engine::GameObject* copy = engine::GameObject::Instantiate(*item, parent);
  copy->SetActive(true);
  Form* form = copy->GetComponent<Form>();
  if (!form) {
    engine::Log::Warning("Tracing: form " + item->name() + " has no Form; skipped");
    engine::GameObject::Destroy(copy);
    return;
  }
  form->Init();
  if (auto* rt = copy->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {0, 0};
  // Puts the hand after the new copy among the parent's children, whatever place the copy was
  // given.
  if (engine::GameObject* hand = handInstance.Get()) hand->SetSiblingIndex(int(parent->childCount()) - 1);
  engine::Log::Info("Tracing: form " + copy->name() + " " + std::to_string(form->totalSegments) + " segments");
  handRoutine = StartRoutine(HandRoutine(form));
}

void Controller::Painted() { ManagerSound::PlayEffect(paintSound); }

// Hides the hand and stops its routine at once, leaves the finished form up for
// answerWaitDuration, then plays the out animation and destroys the form. endCallback runs after
// that, so In does not bring a new copy while the old one is there. The item is held by handle
// across the waits and may be null when the game ends without a form.
engine::Routine Controller::OutRoutine(Object item, Callback endCallback) {
  if (engine::GameObject* hand = handInstance.Get()) hand->SetActive(false);
  if (handRoutine) StopRoutine(handRoutine);
  handRoutine = {};
  co_await engine::Seconds(answerWaitDuration);
  if (engine::Animator* a = areaAnimControl.Get()) a->Play(outAnimation);
  ManagerSound::PlayEffect(outSound);
  co_await engine::Seconds(durationAnimation);
  if (engine::GameObject* done = item.Get()) engine::GameObject::Destroy(done);
  (this->*endCallback)();
}

engine::Routine Controller::HandRoutine(engine::Handle<Form> form) {
  co_await engine::Seconds(handCycleDelay + durationAnimation);
  Form* shown = form.Get();
  if (!shown) co_return;
  // Read after the wait, when the in animation has had its time: these are screen positions, and
  // would be off if taken while the area was still moving.
  const std::vector<Hand::Pair> positions = shown->GetPath();
  engine::GameObject*           object    = handInstance.Get();
  Hand*                         hand      = object ? object->GetComponent<Hand>() : nullptr;
  if (!hand || positions.empty()) co_return;
  // Written as a negation so that a NaN speed is refused along with 0 and negative ones; the speed
  // is a divisor below.
  if (!(handSpeed > 0)) {
    engine::Log::Warning("Tracing: handSpeed must be above 0, got " + std::to_string(handSpeed) + "; no demonstration");
    co_return;
  }
  const std::size_t n = positions.size();
  for (;;) {
    bool yielded = false;
    object->SetActive(true);
    hand->Hold();
    hand->Pos({positions[0].pos.x, positions[0].pos.y, 0});
    // Each pass travels one leg, from point a - 1 to point a. With four points and a jump on the
    // second, a = 1 travels from 0 to 1, then a = 2 travels from 2 to 3 and moves a on to 3, so
    // the gap between the strokes is not drawn.
    for (std::size_t a = 1; a < n; ++a) {
      engine::Vec2 from = positions[a - 1].pos, to = positions[a].pos;
      // Out of a jump point the hand shows up at the next point; the last leg is always travelled.
      if (a < n - 1 && positions[a - 1].jump) {
        from = positions[a].pos;
        to   = positions[a + 1].pos;
        ++a;
      }
      hand->Pos({from.x, from.y, 0});
      // Seconds for this leg: 300 pixels at a handSpeed of 200 take 1.5. Two points in the same
      // place give 0, which skips the loop and with it the division by d.
      const double d = engine::Vec2::Distance(from, to) / handSpeed;
      double       t = 0;
      while (t < d) {
        co_await engine::NextFrame();
        yielded = true;
        t += engine::Time::deltaTime();
        // The last frame can carry t past d; the clamp then leaves the hand exactly on `to`.
        const engine::Vec2 at = engine::Vec2::Lerp(from, to, engine::Clamp01(float(t / d)));
        hand->Pos({at.x, at.y, 0});
      }
    }
    object->SetActive(false);
    co_await engine::Seconds(handCycleDelay);
    // A path of one spot with no pause would never give the frame back.
    if (!yielded) co_await engine::NextFrame();
  }
}

}  // namespace Tracing
