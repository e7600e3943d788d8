/*
 * Tints the bar, sets its fill level and scrolls an endless pattern made of a segment and its
 * copy. Start measures contentRect, derives the speed from its width, clones the segment and runs
 * one Scroll routine for each of the two. SetAmount works apart from that: it starts a glide of
 * the mask's fillAmount from its present level and needs only contentMask.
 */
#include "level/progress_bar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// A segment's place in its parent: the anchored position under a canvas, else the transform's.
engine::Vec3 LocalPos(engine::GameObject& o) {
  if (auto* rt = o.GetComponent<engine::RectTransform>())
    return {rt->anchoredPosition.x, rt->anchoredPosition.y, o.transform().localPosition().z};
  return o.transform().localPosition();
}

void SetLocalPos(engine::GameObject& o, engine::Vec3 p) {
  if (auto* rt = o.GetComponent<engine::RectTransform>()) {
    rt->anchoredPosition = p.xy();
    return;
  }
  o.transform().SetLocalPosition(p);
}

}  // namespace

void ProgressBar::Start() {
  const std::string& name = gameObject().name();
  if (engine::Image* bar = barColor.Get()) bar->color = color;
  if (engine::Image* mask = contentMask.Get()) {
    mask->color      = color;
    mask->fillAmount = startAt;
  } else {
    engine::Log::Warning("ProgressBar on '" + name + "': no contentMask; the fill level is not shown");
  }

  engine::RectTransform* rect    = contentRect.Get();
  engine::GameObject*    segment = content.Get();
  if (!rect || !segment) {
    engine::Log::Warning("ProgressBar on '" + name + "': no content or contentRect; the pattern does not scroll");
    return;
  }
  engine::Vec2 size = rect->size();
  width  = size.x;
  height = size.y;
  if (!(cycleTime > 0)) engine::Log::Warning("ProgressBar on '" + name + "': cycleTime must be above 0; pattern held");
  // One width per cycleTime: 200 units in 4 seconds is 50 units a second. A cycleTime of 0 gives
  // speed 0, which avoids the division and leaves the pattern standing.
  speed      = cycleTime > 0 ? width / cycleTime : 0;
  right      = direction == Direction::Right;
  speedV     = right ? engine::Vec3(speed, 0, 0) : engine::Vec3(-speed, 0, 0);
  startPoint = right ? engine::Vec3(-width, 0, 0) : engine::Vec3(width, 0, 0);

  engine::GameObject* parent = contentParent.Get();
  if (!parent) {
    engine::Log::Warning("ProgressBar on '" + name + "': no contentParent; the copy goes beside the segment");
    parent = segment->parent();
  }
  engine::GameObject* copy = engine::GameObject::Instantiate(*segment, parent);
  SetLocalPos(*segment, {0, 0, 0});
  // When scrolling right, the copy is already at the wrap limit here, so its first step takes it
  // round to the left of the segment.
  SetLocalPos(*copy, {width, 0, 0});
  StartRoutine(Scroll(segment));
  StartRoutine(Scroll(copy));
}

engine::Routine ProgressBar::Scroll(engine::Handle<engine::GameObject> segment) {
  for (;;) {
    engine::GameObject* s = segment.Get();
    if (!s) co_return;
    engine::Vec3 p = LocalPos(*s) + speedV * engine::Time::deltaTime();
    // Back by two widths rather than onto startPoint itself: the step past the end is kept, so
    // the two segments stay exactly end to end with no seam creeping between them.
    if (right && p.x >= width) p.x += startPoint.x - width;
    else if (!right && p.x <= -width) p.x += startPoint.x + width;
    // With width 100 moving right, an x of 103 has become 103 - 200 = -97 by now, while the other
    // segment stands at 3.
    SetLocalPos(*s, p);
    co_await engine::NextFrame();
  }
}

engine::Routine ProgressBar::FillRoutine(float f) {
  engine::Handle<engine::Image> mask = contentMask;
  if (!mask) {
    engine::Log::Warning("ProgressBar on '" + gameObject().name() + "': no contentMask to fill");
    co_return;
  }
  if (!(fillSpeedTime > 0)) {  // no glide: the level is set at once rather than never
    mask->fillAmount = f;
    co_return;
  }
  // Read once as the glide begins, so each frame blends from a fixed level: going from 0.2 to 0.8,
  // a curve value of 0.5 gives 0.5.
  float  start = mask->fillAmount;
  double t     = 0;
  while (t < fillSpeedTime) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    // Fetched again after each wait, because the image may have been destroyed meanwhile.
    engine::Image* m = mask.Get();
    if (!m) co_return;
    m->fillAmount = engine::Lerp(start, f, engine::Clamp01(fillCurve.Evaluate(float(t / fillSpeedTime))));
  }
}

void ProgressBar::SetAmount(float f) { StartRoutine(FillRoutine(f)); }
