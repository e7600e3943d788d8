#include "games/safari/spot.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/pointer_event.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/rect_transform.h"
#include "games/safari/controller.h"

namespace Safari {

engine::RectTransform* Spot::animalTransform() const { return gameObject().GetComponent<engine::RectTransform>(); }

void Spot::Start() {
  if (engine::RectTransform* rt = animalTransform()) {
    rt->anchoredPosition = hidePosition;
    rt->transform().SetLocalScale({0, 0, 1});
  }
  if (engine::SkeletonGraphic* g = graphic.Get()) g->SetEnabled(false);
}

void Spot::ShowAnimal(int a, float duration) {
  animal = a;
  shown  = true;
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
  g->SetEnabled(true);
  if (show) {
    g->SetData(kind.skeletonDataAsset);
    g->flipX         = kind.flipped != flipped;  // both flags cancel out
    g->raycastTarget = true;
    if (engine::AnimationState* state = g->state()) state->SetAnimation(0, kind.animationName, true);
  }
  const engine::Vec2 from = show ? hidePosition : outPosition, to = show ? outPosition : hidePosition;
  const float        s0 = show ? 0 : full, s1 = show ? full : 0;
  float              t = 0;
  for (;;) {
    const float k = std::min(t, 1.0f);
    rt->anchoredPosition = from + (to - from) * k;
    const float s        = s0 + (s1 - s0) * k;
    rt->transform().SetLocalScale({s, s, 1});
    if (t >= 1) break;
    co_await engine::NextFrame();
    t += engine::Time::deltaTime() * speed;
  }
  shown = show;
  if (engine::SkeletonGraphic* after = graphic.Get(); after && !show) after->SetEnabled(false);
}

void Spot::Callback(engine::Vec2 screen) {
  if (Controller* game = controller.Get()) game->ClickAnimal(animal, screen);
}

void Spot::OnPointerDown(const engine::PointerEvent& e) { Callback(e.position); }

}  // namespace Safari
