/*
 * Builds a grid of entries under a canvas, lets the resize component fit it as it is switched on,
 * and compares the cell size and grid height with figures worked out by hand. Each case gives a
 * column count and how many entries are shown and hidden. Everything is set while the grid is
 * inactive, because the component reads its fields and counts its entries on waking.
 */
#include "promo/cross_promotion_grid_layout_resize.h"

#include <ostream>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

struct GridCase {
  int   cols, shown, hidden;
  float cellW, cellH, height;  // expected
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// GridCase.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.cols << " columns, " << c.shown << " shown"; }

class CrossPromotionGrid : public EngineFixture, public ::testing::WithParamInterface<GridCase> {};

// Cells fill the width at the design aspect, and the grid grows by whole rows of its shown
// entries, so the last entry is inside it.
TEST_P(CrossPromotionGrid, SizesCellsAndGrowsByWholeRows) {
  const GridCase& c      = GetParam();
  GameObject*     canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  RectTransform* rt = RectTransform::Create("Grid", canvas);
  rt->PlaceAt({0.5f, 1}, {0, -10}, {848, 50});
  rt->gameObject().SetActive(false);  // fields first, then it wakes
  auto* layout            = rt->gameObject().AddComponent<engine::GridLayoutGroup>();
  layout->spacing         = {24, 24};
  layout->padding         = {0, 0, 8, 8};
  layout->constraint      = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = c.cols;
  for (int i = 0; i < c.shown + c.hidden; ++i)
    RectTransform::Create("Entry" + std::to_string(i), &rt->gameObject())->gameObject().SetActive(i < c.shown);
  auto* resize                = rt->gameObject().AddComponent<CrossPromotionGridLayoutResize>();
  resize->cols                = c.cols;
  resize->resizeWidthChildren = true;
  resize->vertical            = true;
  resize->cellSize            = {250, 290};
  rt->gameObject().SetActive(true);

  // No frame has been stepped: the sizing must be complete by the time SetActive returns.
  EXPECT_TRUE(resize->finished);
  EXPECT_NEAR(resize->ra, 250.0f / 290.0f, 1e-5);
  EXPECT_NEAR(layout->cellSize.x, c.cellW, 0.01);
  EXPECT_NEAR(layout->cellSize.y, c.cellH, 0.01);
  EXPECT_NEAR(rt->size().y, c.height, 0.01);
  EXPECT_NEAR(rt->size().x, 848, 0.01) << "the width is left alone";
  if (c.shown > 0) {
    // The cells are placed by the layout pass, so it has to run before the entry's rectangle is
    // read.
    engine::Canvas::ForceUpdateCanvases();
    auto* last = rt->gameObject().child(std::size_t(c.shown - 1))->GetComponent<RectTransform>();
    EXPECT_GE(last->screenRect().y + 0.5f, rt->screenRect().y) << "the last shown entry lies inside the grid";
  }
}

// A cell's width is the grid's width less one spacing per column, shared out: (848 - 3 x 24) / 3 =
// 258.667. Its height is that x 290 / 250 = 300.053. Each row adds a cell and a spacing, and the
// padding adds 16, so four entries in three columns take two rows. Hidden entries count for
// nothing, which leaves only the padding in the last case.
INSTANTIATE_TEST_SUITE_P(Cases, CrossPromotionGrid,
                         ::testing::Values(GridCase{3, 4, 1, 258.667f, 300.053f, 2 * 324.053f + 16},
                                           GridCase{3, 3, 0, 258.667f, 300.053f, 324.053f + 16},
                                           GridCase{4, 0, 2, 188, 218.08f, 16}));

}  // namespace
