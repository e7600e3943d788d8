// Base of the layout groups: components that place (and may size) their object's active
// children, in child order, every layout pass. A placed child's anchors go to the group's
// upper-left corner; its own anchors and position are overwritten.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
 public:
  Padding   padding;
  Alignment childAlignment = Alignment::UpperLeft;  // where the children sit when they leave room

  RectTransform& rectTransform() const;

  // The layout pass's side: places the children inside this object's rectangle.
  virtual void ArrangeChildren() = 0;
  // The size (canvas units) the group needs for its children as they are now.
  virtual Vec2 preferredSize() const = 0;

  // What a layout asks of a child: the largest natural size of its graphics and groups.
  static Vec2 PreferredSizeOf(const RectTransform& child);

 protected:
  LayoutGroup() = default;
  void Awake() override;  // makes sure the object has a RectTransform

  std::vector<RectTransform*> LayoutChildren() const;  // active children, in order
  // Offset from the top-left (x right, y down) where a block of that size starts, by alignment.
  float StartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
  // Places a child along one axis, pos measured from the group's top-left edge inward.
  static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos);  // keeps its size
};

}  // namespace engine
