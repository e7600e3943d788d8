// Places the children in a grid of equal cells, in child order: along startAxis first, from
// startCorner, as many per row (or column) as fit, or as the constraint fixes.
#pragma once
#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2       cellSize{100, 100};
  Vec2       spacing;
  Corner     startCorner = Corner::UpperLeft;
  Axis       startAxis   = Axis::Horizontal;
  Constraint constraint  = Constraint::Flexible;
  int        constraintCount = 2;

  // Columns and rows the children take with the rectangle as it is now.
  void CellCounts(int childCount, int& columns, int& rows) const;

  void ArrangeChildren() override;
  Vec2 preferredSize() const override;
};

}  // namespace engine
