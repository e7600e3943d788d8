/*
 * Lays children out in a line and works out the size that line wants. SizesOf turns a child and
 * the control and expand flags into least, preferred and flexible sizes, which both preferredSize
 * and ArrangeAlong build on. ArrangeChildren gathers the children once, then runs ArrangeAlong for
 * the horizontal and the vertical axis: along the line the children share the room, across it they
 * are placed independently of one another.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                    Axis axis) const {
  bool       h       = axis == Axis::Horizontal;
  bool       control = h ? childControlWidth : childControlHeight;
  bool       expand  = h ? childForceExpandWidth : childForceExpandHeight;
  ChildSizes s;
  s.preferred = Component2(control ? PreferredSizeOf(child) : child.size(), axis);
  // An uncontrolled child has min equal to preferred, so the Lerp in ArrangeAlong gives its own
  // size whatever shrink is.
  s.min       = control ? 0.0f : s.preferred;  // a controlled child may shrink when room runs out
  s.flexible  = expand ? 1.0f : 0.0f;
  return s;
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  std::vector<RectTransform*> children = LayoutChildren();
  Vec2                        out{padding.horizontal(), padding.vertical()};
  Axis  main = vertical_ ? Axis::Vertical : Axis::Horizontal;
  Axis  other = vertical_ ? Axis::Horizontal : Axis::Vertical;
  float along = 0, across = 0;
  for (RectTransform* c : children) {
    along += SizesOf(*c, main).preferred;
    across = std::max(across, SizesOf(*c, other).preferred);
  }
  // The check matters: with no children, size() - 1 would wrap round to a huge unsigned number.
  if (!children.empty()) along += spacing * float(children.size() - 1);
  SetComponent2(out, main, Component2(out, main) + along);
  SetComponent2(out, other, Component2(out, other) + across);
  return out;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(Axis axis, const std::vector<RectTransform*>& children) {
  bool  h         = axis == Axis::Horizontal;
  bool  control   = h ? childControlWidth : childControlHeight;
  float size      = Component2(rectTransform().size(), axis);
  float pad       = h ? padding.horizontal() : padding.vertical();
  float alignment = h ? AlignmentFromLeft(childAlignment) : AlignmentFromTop(childAlignment);
  bool  mainAxis  = vertical_ == (axis == Axis::Vertical);

  if (!mainAxis) {
    float inner = size - pad;
    for (RectTransform* c : children) {
      ChildSizes s     = SizesOf(*c, axis);
      // With size 200 and padding 20, a controlled child that prefers 50 gets 50, or the full 180
      // when it expands. An uncontrolled child never gets less than its own size, even if it
      // sticks out.
      float      space = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
      float      start = StartOffset(axis, space);
      if (control) SetChildAlongAxis(*c, axis, start, space);
      else SetChildAlongAxis(*c, axis, start + (space - Component2(c->size(), axis)) * alignment);
    }
    return;
  }

  float gaps = spacing * float(children.size() - 1);
  float totalMin = pad + gaps, totalPreferred = pad + gaps, totalFlexible = 0;
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(*c, axis);
    totalMin += s.min;
    totalPreferred += s.preferred;
    totalFlexible += s.flexible;
  }
  // Short of room, controlled children shrink from their preferred size towards nothing.
  float shrink = totalPreferred > totalMin ? Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 1.0f;
  float pos        = h ? padding.left : padding.top;
  float perFlexible = 0;
  float surplus     = size - totalPreferred;
  if (surplus > 0) {
    // StartOffset adds the padding itself, so it is taken off here to avoid counting it twice.
    if (totalFlexible == 0) pos = StartOffset(axis, totalPreferred - pad);
    else perFlexible = surplus / totalFlexible;
  }
  for (RectTransform* c : children) {
    ChildSizes s         = SizesOf(*c, axis);
    // Size 110, spacing 10, no padding and controlled children preferring 80 and 120 give a shrink
    // of (110 - 10) / (210 - 10) = 0.5, so they get 40 and 60.
    float      childSize = Lerp(s.min, s.preferred, shrink) + s.flexible * perFlexible;
    if (control) SetChildAlongAxis(*c, axis, pos, childSize);
    else SetChildAlongAxis(*c, axis, pos + (childSize - Component2(c->size(), axis)) * alignment);
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
  std::vector<RectTransform*> children = LayoutChildren();
  // ArrangeAlong counts gaps as size() - 1 and relies on this return.
  if (children.empty()) return;
  ArrangeAlong(Axis::Horizontal, children);
  ArrangeAlong(Axis::Vertical, children);
}

}  // namespace engine
