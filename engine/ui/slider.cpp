/*
 * Turns a pointer's place along the rectangle into a value, and the value into anchors for the
 * handle and fill. Presses and drags go through FromPointer to SetValue, which clamps, places the
 * children and then notifies. Releases only report the value already set.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      handleRect(other.handleRect),
      fillRect(other.fillRect),
      value_(other.value_) {}

float Slider::Clamped(float v) const {
  // std::clamp needs its bounds in order, and minValue may be the larger for a reversed slider.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. Reversed ends work: from 10 to 0, a value of 4 gives -6 / -10
  // = 0.6.
  return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  Place();
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping and snapping, so dragging on past an end stays silent.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnPointerUp(const PointerEvent& e) {
  Selectable::OnPointerUp(e);
  if (IsInteractable()) onReleased.Invoke(value_);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::Start() { Place(); }

void Slider::FromPointer(Vec2 screen) {
  const RectTransform& own   = RectTransform::Ensure(gameObject());
  const Rect           r     = own.rect();
  const Vec2           local = own.ScreenToLocalPoint(screen);
  // With r.x = -100 and r.w = 200, a local x of 50 gives 150 / 200 = 0.75.
  const float          t     = r.w > 0 ? std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f) : 0;
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::Place() {
  const float t = normalizedValue();
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin.x = handle->anchorMax.x = t;
    handle->anchoredPosition.x = 0;
  }
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
}

}  // namespace engine
