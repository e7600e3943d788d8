/*
 * Holds what the layout groups share: finding the children to place, measuring their natural size,
 * aligning a block in the group's rectangle and writing a child's placement. Positions are
 * measured from the top-left with y downward, and SetChildAlongAxis converts them to the anchored
 * position, where y goes up.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void LayoutGroup::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::Ensure(gameObject()); }

// A nested group's preferredSize can measure its own children in turn. Width and height are taken
// separately: 100 x 20 and 60 x 50 give 100 x 50.
Vec2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  Vec2 best;
  for (const auto& c : child.gameObject().components()) {
    if (!c->isActiveAndEnabled()) continue;
    Vec2 s;
    if (auto* g = dynamic_cast<const Graphic*>(c.get())) s = g->preferredSize();
    else if (auto* l = dynamic_cast<const LayoutGroup*>(c.get())) s = l->preferredSize();
    else continue;
    best = {std::max(best.x, s.x), std::max(best.y, s.y)};
  }
  return best;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& child : gameObject().children()) {
    if (!child->activeInHierarchy() || child->destroyed()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
  bool  h         = axis == Axis::Horizontal;
  float required  = requiredSpaceWithoutPadding + (h ? padding.horizontal() : padding.vertical());
  float available = Component2(rectTransform().size(), axis);
  float alignment = h ? AlignmentFromLeft(childAlignment) : AlignmentFromTop(childAlignment);
  // Width 300, left and right padding 10, a block of 100 and alignment 0.5 give 10 + (300 - 120) *
  // 0.5 = 100. A block too big for the room gives a negative difference and may start before the
  // padding.
  return (h ? padding.left : padding.top) + (available - required) * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
  // With the anchors together sizeDelta is the size: the other axis keeps the size it had.
  Vec2 current    = child.size();
  // The size has to be read before this, since it depends on the anchors. Both axes' anchors move
  // here, so a child needs a call for each axis to be fully placed.
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = current;
  SetComponent2(child.sizeDelta, axis, size);
  if (axis == Axis::Horizontal) child.anchoredPosition.x = pos + size * child.pivot.x;
  else child.anchoredPosition.y = -pos - size * (1 - child.pivot.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos) {
  SetChildAlongAxis(child, axis, pos, Component2(child.size(), axis));
}

}  // namespace engine
