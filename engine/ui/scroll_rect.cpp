/*
 * Scrolls a content rectangle behind a view by dragging, gliding and springing back. UpdateBounds
 * measures both in the view's local units, and CalculateOffset tells how far the content must move
 * to cover the view again. Drag events move the content from where the drag began; LateUpdate
 * measures its speed meanwhile, and after release uses that speed to glide or springs the content
 * back. Moves go through anchoredPosition and are reported by onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Temporaries such as view.size() can only bind to this const overload.
float  At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overshoot shows under the finger: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  // A pull of 100 in a view of 200 shows about 43; however far the pull, the result stays below
  // viewSize.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards target (the established engines' smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime   = std::max(0.0001f, smoothTime);
  float omega  = 2 / smoothTime;
  float x      = omega * dt;
  float decay  = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp   = (velocity + omega * change) * dt;
  velocity     = (velocity - omega * temp) * decay;
  float out    = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side, or started on it; stopping
  // there prevents swinging past.
  if ((target - current > 0) == (out > target)) {
    out      = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// Copies the settings by hand, so a new setting must be added here as well. Listeners and the drag
// and glide state are left out, and the copy starts with its own.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      PointerDownHandler(o),
      BeginDragHandler(o),
      DragHandler(o),
      EndDragHandler(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate) {}

void ScrollRect::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

// UpdateBounds and LocalCursor use content and view without a null check, so the public entry
// points ask this first.
bool ScrollRect::Ready() const { return content.Get() && View(); }

void ScrollRect::UpdateBounds(Bounds& view, Bounds& box) const {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  Rect           r = v->rect();
  view             = {{r.x, r.y}, {r.x + r.w, r.y + r.h}};

  // Goes from content units to screen and back into view units. localToScreen also syncs
  // placement, so a position written a moment ago is already counted.
  Affine2 toView = v->localToScreen().Inverse() * c->localToScreen();
  Rect    cr     = c->rect();
  Vec2    corners[4] = {{cr.x, cr.y}, {cr.x, cr.y + cr.h}, {cr.x + cr.w, cr.y + cr.h}, {cr.x + cr.w, cr.y}};
  // Starts from a real corner, as starting from zero would wrongly pull the origin into the box.
  box.min = box.max = toView.Apply(corners[0]);
  for (Vec2 p : corners) {
    p       = toView.Apply(p);
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, grown about the content's pivot.
  for (int axis = 0; axis < 2; ++axis) {
    // View 300, content 200 and pivot 1 on this axis lower min by 100 and leave max alone, so the
    // content stays at the top.
    float excess = At(view.size(), axis) - At(box.size(), axis);
    if (excess <= 0) continue;
    float grow = excess;
    float p    = At(c->pivot, axis);
    At(box.min, axis) -= grow * p;
    At(box.max, axis) += grow * (1 - p);
  }
}

// Returns the correction to add once the content has moved by delta. With the view at 0..300 and
// the box at -200..300, a delta of -40 brings the top to 260 and gives 40. An axis that is
// switched off gives 0, and gaps within 0.001 are ignored as rounding.
Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& box, Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 min = box.min + delta, max = box.max + delta;
  if (horizontal) {
    float minOffset = view.min.x - min.x, maxOffset = view.max.x - max.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    // The top edge wins when the content is shorter: lists start at their top.
    float minOffset = view.min.y - min.y, maxOffset = view.max.y - max.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

Vec2 ScrollRect::LocalCursor(Vec2 screen) const { return View()->ScreenToLocalPoint(screen); }

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  // Invoked after the write, so listeners get the new position, and skipped above when nothing
  // moved.
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::NormalizedOf(const Bounds& view, const Bounds& box) const {
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = At(box.size(), axis) - At(view.size(), axis);
    // Nothing to scroll: choosing 0 or 1 avoids dividing by about zero.
    if (hidden <= 0.001f) At(out, axis) = At(view.min, axis) > At(box.min, axis) ? 1.0f : 0.0f;
    else At(out, axis) = (At(view.min, axis) - At(box.min, axis)) / hidden;
  }
  return out;
}

Vec2 ScrollRect::normalizedPosition() const {
  if (!Ready()) return {};
  Bounds view, box;
  UpdateBounds(view, box);
  return NormalizedOf(view, box);
}

// The reverse of NormalizedOf: with view.min 0 and 200 units hidden, 0.75 wants box.min at -150,
// and the content moves by the difference. The value is not limited to 0..1, and the horizontal
// and vertical switches are not consulted.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
  if (!Ready()) return;
  Bounds view, box;
  UpdateBounds(view, box);
  float hidden   = At(box.size(), axis) - At(view.size(), axis);
  float wantMin  = At(view.min, axis) - value * hidden;
  Vec2  position = content->anchoredPosition;
  At(position, axis) += wantMin - At(box.min, axis);
  // A glide still running would carry the content away from the position just set.
  At(velocity_.value, axis) = 0;
  if (std::fabs(At(position, axis) - At(content->anchoredPosition, axis)) > 0.01f) {
    content->anchoredPosition = position;
    onValueChanged.Invoke(normalizedPosition());
  }
}

// The axes are set one after the other, so listeners may be called twice, the first time with the
// old y.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

void ScrollRect::OnPointerDown(const PointerEvent&) { velocity_.value = {}; }

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  // A second finger cannot take over a running drag; OnDrag and OnEndDrag compare the pointer id
  // for the same reason.
  if (!Ready() || dragging_.value) return;
  dragging_.value    = true;
  dragPointer_.value = e.pointerId;
  velocity_.value    = {};
  // From the press, so the content stays under the finger from where it went down.
  pointerStart_.value = LocalCursor(e.pressPosition);
  contentStart_.value = content->anchoredPosition;
  // Applies at once the movement made between the press and the start of the drag.
  OnDrag(e);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_.value || e.pointerId != dragPointer_.value || !Ready()) return;
  Bounds view, box;
  UpdateBounds(view, box);
  // Counted from the start of the drag, not from the last event, so the rubber effect does not
  // build up on itself.
  Vec2 position = contentStart_.value + (LocalCursor(e.position) - pointerStart_.value);
  // The box was measured where the content is now, so the delta is taken from there too.
  Vec2 offset   = CalculateOffset(view, box, position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Adding offset put the content at its edge; this lets part of the overshoot back in. An
    // offset of 100 in a view of 200 leaves about 43 showing.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
  if (e.pointerId == dragPointer_.value) dragging_.value = false;
}

void ScrollRect::OnDisable() {
  dragging_.value = false;
  velocity_.value = {};
  // Otherwise the first frame after enabling again could take a speed from an outdated position.
  hasPrev_.value  = false;
}

void ScrollRect::LateUpdate() {
  if (!Ready()) return;
  // Unscaled time keeps scrolling independent of the game's time scale.
  float dt = Time::unscaledDeltaTime();
  // dt is a divisor in the speed measurement below.
  if (dt <= 0) return;
  RectTransform* c = content.Get();
  Bounds         view, box;
  UpdateBounds(view, box);
  Vec2  offset = CalculateOffset(view, box, {});
  Vec2& v      = velocity_.value;

  if (!dragging_.value && (!(offset == Vec2{}) || !(v == Vec2{}))) {
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      bool on = axis == 0 ? horizontal : vertical;
      if (!on) {
        At(v, axis) = 0;
        continue;
      }
      // Past an edge the spring takes over from the glide, and starts from the speed the content
      // already has.
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(v, axis);
        float from  = At(c->anchoredPosition, axis);
        At(position, axis) = SmoothDamp(from, from + At(offset, axis), speed, elasticity, dt);
        At(v, axis)        = std::fabs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, so two frames of half a second
        // slow it as much as one whole second.
        At(v, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(v, axis)) < 1) At(v, axis) = 0;
        At(position, axis) += At(v, axis) * dt;
      } else {
        At(v, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Tests the position about to be set, so an overshoot is taken back before it can show.
      Vec2 clamp = CalculateOffset(view, box, position - c->anchoredPosition);
      position += clamp;
      // An edge reached stops the glide there.
      if (clamp.x != 0) v.x = 0;
      if (clamp.y != 0) v.y = 0;
    }
    SetContentPosition(position);
  }

  if (dragging_.value && inertia && hasPrev_.value) {
    Vec2 now = (c->anchoredPosition - prevPosition_.value) / dt;
    // Smooths uneven finger movement: at 1/60 s the new speed counts for a sixth, and from 0.1 s
    // on it replaces the old one.
    v        = Vec2::Lerp(v, now, std::min(1.0f, dt * 10));
  }
  // Kept up to date outside drags too, so a drag's first frame has a position to measure from.
  prevPosition_.value = c->anchoredPosition;
  hasPrev_.value      = true;
}

}  // namespace engine
