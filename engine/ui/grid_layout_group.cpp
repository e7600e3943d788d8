/*
 * Places children in equal cells, row by row or column by column from a chosen corner. CellCounts
 * settles the columns and rows from the constraint or the free space; ArrangeChildren trims them
 * to what the children fill, aligns that block and sets each child's position and size.
 * preferredSize uses the same counts.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Rounds up for positive b: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
  int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    rows    = std::max(1, CeilDiv(n, count));
  } else if (constraint == Constraint::FixedRowCount) {
    rows    = count;
    columns = std::max(1, CeilDiv(n, count));
  } else {
    // As many as fit the rectangle, at least one.
    Vec2 size = rectTransform().size();
    // n cells have n - 1 gaps, so one gap is added to the space before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding
    // down to one fewer.
    auto fit  = [](float space, float cell, float gap) {
      return cell + gap <= 0 ? 1 : std::max(1, int(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    columns = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
    rows    = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
  }
}

void GridLayoutGroup::ArrangeChildren() {
  std::vector<RectTransform*> children = LayoutChildren();
  int n = int(children.size());
  // Without children CeilDiv would give 0 below, an upper limit under clamp's lower limit of 1.
  if (n == 0) return;
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);

  int perMainAxis, actualColumns, actualRows;
  if (startAxis == Axis::Horizontal) {
    perMainAxis   = columns;
    actualColumns = std::clamp(columns, 1, n);
    // Unused lines don't count towards alignment: 5 children in 3 columns use 2 rows even where 4
    // would fit.
    actualRows    = std::clamp(rows, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis   = rows;
    actualRows    = std::clamp(rows, 1, n);
    actualColumns = std::clamp(columns, 1, CeilDiv(n, perMainAxis));
  }
  Vec2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                actualRows * cellSize.y + (actualRows - 1) * spacing.y};
  Vec2 start{StartOffset(Axis::Horizontal, required.x), StartOffset(Axis::Vertical, required.y)};
  bool fromRight  = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors the index within the used columns: of 3, column 0 becomes 2.
    if (fromRight) x = actualColumns - 1 - x;
    if (fromBottom) y = actualRows - 1 - y;
    SetChildAlongAxis(*children[i], Axis::Horizontal, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[i], Axis::Vertical, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

Vec2 GridLayoutGroup::preferredSize() const {
  int n = int(LayoutChildren().size());
  int columns = 1, rows = 1;
  if (constraint == Constraint::Flexible) {
    // Columns as the width allows; rows as many as the children then need.
    CellCounts(n, columns, rows);
    // The height-based row count is replaced, so the preferred height follows the children and not
    // the present height.
    rows = std::max(1, CeilDiv(n, columns));
  } else {
    CellCounts(n, columns, rows);
  }
  return {padding.horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
          padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

}  // namespace engine
