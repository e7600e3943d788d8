/*
 * Shows a "+points" label that rises, fades and removes itself. Launch turns a screen point into a
 * canvas point, builds the label there and attaches the component, whose Update then drives the
 * flight, so the caller need not keep the returned pointer.
 */
#include "games/symbol-search/flying_points.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Crosswords {

namespace {
const engine::Color kSunYellow{1, 0.824f, 0.247f, 1};
const engine::Color kOutline{0.29f, 0.18f, 0.10f, 1};
}  // namespace

FlyingPoints* FlyingPoints::Launch(engine::Canvas& canvas, engine::Vec2 screen, int points) {
  const engine::Vec2     at = canvas.ScreenToCanvasPoint(screen);
  engine::RectTransform* rt = engine::RectTransform::Create("FlyingPoints", &canvas.gameObject());
  rt->PlaceAt({0.5f, 0.5f}, at, {240, 110});
  auto* label         = rt->gameObject().AddComponent<engine::Text>();
  label->text         = "+" + std::to_string(points);
  label->fontSize     = 76;
  label->bold         = true;
  label->outline      = 5;
  label->outlineColor = kOutline;
  label->color        = kSunYellow;
  label->alignment    = engine::Alignment::MiddleCenter;
  label->wrap         = false;
  label->raycastTarget = false;
  auto* flight   = rt->gameObject().AddComponent<FlyingPoints>();
  // Update sets the height from this base each frame, so the rise does not add up from frame to
  // frame.
  flight->startY_ = at.y;
  return flight;
}

void FlyingPoints::Update() {
  timer_ += engine::Time::deltaTime();
  // Capped at 1 so that a long frame cannot overshoot the rise or make the alpha negative.
  const float t  = std::min(timer_ / kTime, 1.0f);
  auto*       rt = gameObject().GetComponent<engine::RectTransform>();
  if (rt) rt->anchoredPosition.y = startY_ + kRise * (1 - (1 - t) * (1 - t));  // quick, then slowing
  // Opaque for the first 60% of the flight, then linear: t = 0.8 gives 0.2 / 0.4 = 0.5.
  if (auto* label = gameObject().GetComponent<engine::Text>()) label->color.a = t < 0.6f ? 1 : (1 - t) / 0.4f;
  if (t >= 1) engine::GameObject::Destroy(&gameObject());
}

}  // namespace Crosswords
