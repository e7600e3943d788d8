/*
 * Works out a grid's cell size from the element's width and, when asked, the element's own size
 * from its active children. Awake settles the aspect, and UpdateSize can be called again whenever
 * entries are added.
 */
#include "promo/cross_promotion_grid_layout_resize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

void CrossPromotionGridLayoutResize::Awake() {
  if (!rt) rt = gameObject().GetComponent<engine::RectTransform>();
  if (!layout) layout = gameObject().GetComponent<engine::GridLayoutGroup>();
  // A cellSize without height leaves ra as it was set; UpdateSize falls back to 2 when ra is not
  // positive.
  if (cellSize.y > 0) ra = cellSize.x / cellSize.y;
  UpdateSize();
}

void CrossPromotionGridLayoutResize::UpdateSize() {
  if (!rt) rt = gameObject().GetComponent<engine::RectTransform>();
  if (!layout) layout = gameObject().GetComponent<engine::GridLayoutGroup>();
  if (!rt || !layout) {
    engine::Log::Warning("CrossPromotionGridLayoutResize on " + gameObject().name() + ": no grid to size");
    return;
  }
  const int   columns = std::max(cols, 1), lines = std::max(rows, 1);
  const float aspect  = ra > 0 ? ra : 2;
  // A width of 600 in 3 columns with a spacing of 10 gives cells 190 wide, and 95 high at aspect
  // 2. The floor of 1 keeps a narrow element from getting negative cells.
  float       cell    = std::max(rt->size().x / float(columns) - layout->spacing.x, 1.0f);
  layout->cellSize    = {cell, cell / aspect};

  if (resizeWidthChildren) {
    int shown = 0;
    for (const auto& child : gameObject().children()) shown += child->activeSelf();
    const engine::Padding& pad = layout->padding;
    if (vertical) {
      // Seven shown children in 3 columns make 2.33, rounded up to 3 rows.
      float filledRows = std::ceil(float(shown) / float(columns));
      rt->SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                    (layout->spacing.y + layout->cellSize.y) * filledRows + pad.vertical());
    }
    if (horizontal) {
      float filledColumns = std::ceil(float(shown) / float(lines));
      rt->SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                    (layout->spacing.x + layout->cellSize.x) * filledColumns + pad.horizontal());
    }
  }
  finished = true;
}
