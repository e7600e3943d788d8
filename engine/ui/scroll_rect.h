// A scroll view: dragging anywhere over it (its children included: a drag that starts on a
// button inside scrolls, and that button's click is cancelled) moves the content within the
// viewport, which usually clips it with a RectMask2D. After a release the content glides on and
// slows down (inertia); Clamped keeps the content's edges from leaving the viewport's, Elastic
// lets them overshoot under the finger and springs back.
//
// The normalized position is 0..1 on each axis: 0 shows the content's left (bottom) edge,
// 1 its right (top) edge.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  ENGINE_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // none: this object's rectangle
  bool                  horizontal       = true;
  bool                  vertical         = true;
  MovementType          movementType     = MovementType::Elastic;
  float                 elasticity       = 0.1f;   // seconds to spring back, roughly
  bool                  inertia          = true;
  float                 decelerationRate = 0.135f;  // velocity kept after one second

  Event<Vec2> onValueChanged;  // the normalized position, when the content moved

  Vec2 velocity() const { return velocity_.value; }  // canvas units per second
  void StopMovement() { velocity_.value = {}; }
  bool dragging() const { return dragging_.value; }

  Vec2  normalizedPosition() const;
  void  SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void  SetHorizontalNormalizedPosition(float value);
  void  SetVerticalNormalizedPosition(float value);

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);  // handlers bound in code are not copied

  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void Awake() override;       // makes sure the object has a RectTransform
  void LateUpdate() override;  // inertia, springing back, clamping
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* View() const;
  bool           Ready() const;  // content and view exist
  // Viewport and content boxes in the viewport's local units, content grown to the view's size.
  void UpdateBounds(Bounds& view, Bounds& contentBox) const;
  // How far the content must move (after moving by delta) to sit inside the view.
  Vec2 CalculateOffset(const Bounds& view, const Bounds& contentBox, Vec2 delta) const;
  Vec2 LocalCursor(Vec2 screen) const;  // the viewport's local units
  void SetContentPosition(Vec2 position);
  Vec2 NormalizedOf(const Bounds& view, const Bounds& contentBox) const;
  void SetNormalizedAxis(int axis, float value);

  NotCopied<Vec2> velocity_;
  NotCopied<bool> dragging_;
  NotCopied<int>  dragPointer_;
  NotCopied<Vec2> pointerStart_;   // viewport local
  NotCopied<Vec2> contentStart_;   // content anchoredPosition at the drag's start
  NotCopied<Vec2> prevPosition_;
  NotCopied<bool> hasPrev_;
};

}  // namespace engine
