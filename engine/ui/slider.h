// A horizontal slider: pressing or dragging anywhere on its rectangle sets its value from where
// the pointer is along it, from minValue at the left edge to maxValue at the right; the handle
// (a child rectangle) stands at the value, and the fill (another child, optional) stretches from
// the left edge to it. onValueChanged runs whenever the value changes, from a touch or from code;
// onReleased when the finger that set it lifts, with the value it left.
//
//   auto* s = track->AddComponent<engine::Slider>();
//   s->maxValue = 2; s->handleRect = knob;
//   s->onValueChanged.Subscribe([](float v) { ... });
#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public DragHandler {
  ENGINE_COMPONENT(Slider)
 public:
  float                 minValue     = 0;
  float                 maxValue     = 1;
  bool                  wholeNumbers = false;  // the value snaps to whole numbers
  Handle<RectTransform> handleRect;            // placed at the value
  Handle<RectTransform> fillRect;              // from the left edge to the value; optional

  Event<float> onValueChanged;
  Event<float> onReleased;

  Slider() = default;
  Slider(const Slider& other);  // handlers bound in code are not copied

  float value() const { return value_; }
  float normalizedValue() const;     // 0 at minValue, 1 at maxValue
  void  SetValue(float value);       // clamped (and snapped); onValueChanged when it changed
  void  SetValueWithoutNotify(float value);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void Start() override;  // places the handle and the fill

 private:
  float Clamped(float value) const;
  void  FromPointer(Vec2 screen);
  void  Place();

  float value_ = 0;
};

}  // namespace engine
