// Places the children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), in
// child order, spacing apart. With childControlWidth / childControlHeight the group sets the
// children's sizes (their natural size, see LayoutGroup::PreferredSizeOf); with
// childForceExpandWidth / childForceExpandHeight they share the spare room (a child whose
// size is not controlled keeps its size and sits in its share by childAlignment).
#pragma once
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool  childControlWidth     = false;
  bool  childControlHeight    = false;
  bool  childForceExpandWidth  = true;
  bool  childForceExpandHeight = true;

  void ArrangeChildren() override;
  Vec2 preferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  ChildSizes SizesOf(const RectTransform& child, Axis axis) const;
  void       ArrangeAlong(Axis axis, const std::vector<RectTransform*>& children);

  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
