// The rectangle of a UI object, placed in its parent's rectangle by anchors, pivot and size,
// the way the established engines do:
//   the anchor box is the parent's rectangle between anchorMin and anchorMax (0..1 each);
//   the rectangle is that box grown by sizeDelta (so with equal anchors sizeDelta is the size);
//   its pivot sits at the anchor box's point at `pivot`, moved by anchoredPosition.
// Units are canvas units (the reference screen's pixels). Placement writes the object's
// Transform localPosition, so the object's ordinary world matrix maps its local canvas units
// (origin at the pivot) to screen pixels, origin bottom-left; Transform scale and z rotation
// still apply about the pivot. Every object under a canvas has one.
#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // A new object under parent with a RectTransform.
  static RectTransform* Create(std::string name, GameObject* parent);
  // The object's RectTransform, added when it has none.
  static RectTransform& Ensure(GameObject& object);

  // Rectangle in local canvas units, relative to the pivot (x, y its lower-left corner).
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
  // Sets sizeDelta so the size along axis is size with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors at the parent's corners, no margins: fills the parent.
  void StretchToParent();
  // Anchors and pivot at one point of the parent (0..1), position and size as given.
  void PlaceAt(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

  // Screen space (pixels, origin bottom-left). These bring the placement of this object and
  // its parents up to date with the fields first; layout groups apply at the next layout.
  const Affine2& localToScreen() const;
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  Rect screenRect() const;    // axis-aligned box around the corners
  Vec2 screenCenter() const;  // the rectangle's centre on screen
  Vec2 ScreenToLocalPoint(Vec2 screen) const;
  Vec2 LocalToScreenPoint(Vec2 local) const;
  // Whether the screen point lies in the rectangle, grown about its centre to at least leastSize.
  bool ContainsScreenPoint(Vec2 screen, Vec2 leastSize = {}) const;
  Rect rectAtLeast(Vec2 leastSize) const;  // rect() grown about its centre to at least leastSize

  RectTransform* parentRectTransform() const;  // the parent's, or null
  Canvas*        canvas() const;                // the top-level canvas above (or on) this object

  // Writes localPosition from the fields (and the canvas root's position and scale); true when
  // something moved. The layout pass and the screen-space queries call it.
  bool SyncPlacement() const;

 private:
  Rect ParentRect() const;
};

}  // namespace engine
