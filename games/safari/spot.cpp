/*
 * Moves one animal at a time between hidePosition and outPosition, growing or shrinking it on the
 * way. ShowAnimal marks the spot as in use and starts two routines side by side: the pop-out, and
 * a timer that later runs the same movement backwards. Taps on the figure or its pad go to the
 * controller with the animal last sent.
 */
#include "games/safari/spot.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/pointer_event.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_drawing.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/safari/controller.h"

namespace Safari {

engine::RectTransform* Spot::animalTransform() const { return gameObject().GetComponent<engine::RectTransform>(); }

void Spot::Start() {
  if (engine::RectTransform* rt = animalTransform()) {
    rt->anchoredPosition = hidePosition;
    rt->transform().SetLocalScale({0, 0, 1});
  }
  SetTouchable(false);
}

void Spot::SetTouchable(bool on) {
  if (engine::SkeletonGraphic* g = graphic.Get()) g->SetEnabled(on);
  if (engine::RectTransform* area = pad.Get())
    if (auto* image = area->gameObject().GetComponent<engine::Image>()) image->SetEnabled(on);
}

void Spot::ShowAnimal(int a, float duration) {
  animal = a;
  shown  = true;
  // Both routines start now, so the pop-out uses up part of duration: with 2 seconds and speed 3,
  // about 0.33 goes to growing and 1.67 to standing.
  StartRoutine(WaitToHide(duration));
  StartRoutine(ShowRoutine(true));
}

void Spot::HideAnimal() { StartRoutine(ShowRoutine(false)); }

engine::Routine Spot::WaitToHide(float duration) {
  co_await engine::Seconds(duration);
  co_await ShowRoutine(false);
}

engine::Routine Spot::ShowRoutine(bool show) {
  Controller*            game = controller.Get();
  engine::SkeletonGraphic* g  = graphic.Get();
  engine::RectTransform* rt   = animalTransform();
  if (!game || !g || !rt || animal < 0 || animal >= int(game->animals.size())) co_return;
  const Animal& kind  = game->animals[std::size_t(animal)];
  const float   speed = game->spotShowSpeed;
  const float   full  = sizeFactor * kind.sizeFactor;
  SetTouchable(true);
  if (show) {
    g->SetData(kind.skeletonDataAsset);
    g->flipX         = kind.flipped != flipped;  // both flags cancel out
    g->raycastTarget = true;
    if (engine::AnimationState* state = g->state()) state->SetAnimation(0, kind.animationName, true);
    g->Refresh();
    FitPad(full);
  }
  const engine::Vec2 from = show ? hidePosition : outPosition, to = show ? outPosition : hidePosition;
  const float        s0 = show ? 0 : full, s1 = show ? full : 0;
  float              t = 0;
  for (;;) {
    // The last step may overshoot, say to 1.05; capping k at 1 puts the figure exactly on its end
    // place and scale before the loop ends.
    const float k = std::min(t, 1.0f);
    rt->anchoredPosition = from + (to - from) * k;
    const float s        = s0 + (s1 - s0) * k;
    rt->transform().SetLocalScale({s, s, 1});
    if (t >= 1) break;
    co_await engine::NextFrame();
    t += engine::Time::deltaTime() * speed;
  }
  // Cleared only after the shrinking ends, so the controller does not pick a spot that is still
  // hiding its animal.
  shown = show;
  if (!show) SetTouchable(false);  // hidden: no longer takes taps
}

void Spot::FitPad(float scale) {
  engine::RectTransform*   area = pad.Get();
  engine::SkeletonGraphic* g    = graphic.Get();
  if (!area || !g || !g->skeleton() || scale <= 0) return;
  const engine::Rect box  = engine::TransformedBounds(g->figureToLocal(), engine::SkeletonBounds(*g->skeleton()));
  // The pad is a child of the scaled figure, so the scale is divided out. A giraffe (0.85) at a
  // far spot (0.6) has scale 0.51: 90 / 0.51 is about 176 local units, which come out as 90.
  const float        least = minTouchSize / scale;  // local units, before the figure's scale
  area->anchoredPosition = box.Center();
  area->sizeDelta        = {std::max(box.w, least), std::max(box.h, least)};
}

void Spot::Callback(engine::Vec2 screen) {
  if (Controller* game = controller.Get()) game->ClickAnimal(animal, screen);
}

void Spot::OnPointerDown(const engine::PointerEvent& e) { Callback(e.position); }

}  // namespace Safari
