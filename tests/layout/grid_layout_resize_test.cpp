// A grid's rectangle sized from its number of children.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "layout/grid_layout_resize.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// MakeGrid can run several times in one test; grid_ then points to the latest grid, and the
// earlier one is no longer reachable through it.
class GridLayoutResizeTest : public EngineFixture {
 protected:
  // A grid of 100 x 100 cells 10 apart with n children, on a canvas, sized 50 x 50 to start.
  GridLayoutResize* MakeGrid(int children, bool withResize = true) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    grid_            = RectTransform::Create("Grid", canvas);
    grid_->sizeDelta = {50, 50};
    auto* layout     = grid_->gameObject().AddComponent<engine::GridLayoutGroup>();
    // Cell plus spacing makes a pitch of 110, the number behind the expected sizes in these tests.
    layout->cellSize = {100, 100};
    layout->spacing  = {10, 10};
    for (int i = 0; i < children; ++i) RectTransform::Create("Cell" + std::to_string(i), &grid_->gameObject());
    // Without the resizer the grid only lends its cell measures, which lets a test put the
    // component on another element.
    return withResize ? grid_->gameObject().AddComponent<GridLayoutResize>() : nullptr;
  }

  RectTransform* grid_ = nullptr;
};

TEST_F(GridLayoutResizeTest, SizesAtTheEndOfTheFirstFrameInFractionalRows) {
  GridLayoutResize* g = MakeGrid(7);
  EXPECT_EQ(g->rows, 1);
  EXPECT_EQ(g->cols, 1);
  // The divisors are crossed: height is pitch * children / cols and width is pitch * children /
  // rows. The fields may be set after AddComponent because the sizing waits for the end of the
  // frame.
  g->cols                = 3;
  g->rows                = 2;
  g->resizeWidthChildren = true;
  g->vertical            = true;
  g->horizontal          = true;
  EXPECT_FALSE(g->finished);
  EXPECT_FLOAT_EQ(grid_->size().y, 50) << "nothing is sized before the end of the frame";

  Frames(1);
  EXPECT_TRUE(g->finished);
  EXPECT_NEAR(grid_->size().y, 110.0f * 7 / 3, 1e-3);  // 256.67: 2.33 rows, not 3
  EXPECT_NEAR(grid_->size().x, 110.0f * 7 / 2, 1e-3);  // 385
  // Only once: a later child changes nothing by itself.
  RectTransform::Create("Late", &grid_->gameObject());
  // The grid now has eight children, but the height stays at the value for seven, since finished
  // sizing is not repeated by later frames.
  Frames(2);
  EXPECT_NEAR(grid_->size().y, 256.667f, 1e-2);
  // An explicit call counts the children again, whatever finished says: 110 * 8 / 3 = 293.33.
  g->UpdateSize();
  EXPECT_NEAR(grid_->size().y, 110.0f * 8 / 3, 1e-3);
}

TEST_F(GridLayoutResizeTest, OnlyTheChosenSidesAndOnlyWhenAsked) {
  struct Case {
    bool  byChildren, vertical, horizontal;
    float width, height;
  };
  // Five children over a divisor of 2 give 110 * 5 / 2 = 275 on a chosen side; a side not chosen
  // keeps its starting 50. Without resizeWidthChildren neither side changes, even with both
  // chosen.
  const Case cases[] = {
      {true, true, false, 50, 110.0f * 5 / 2},
      {true, false, true, 110.0f * 5 / 2, 50},
      {false, true, true, 50, 50},  // finished all the same
  };
  for (const Case& c : cases) {
    GridLayoutResize* g = MakeGrid(5);
    g->cols = g->rows = 2;
    g->resizeWidthChildren = c.byChildren;
    g->vertical            = c.vertical;
    g->horizontal          = c.horizontal;
    // Called directly, the sizing happens at once, with no frame needed in between.
    g->UpdateSize();
    EXPECT_TRUE(g->finished);
    EXPECT_NEAR(grid_->size().x, c.width, 1e-3) << c.byChildren << c.vertical << c.horizontal;
    EXPECT_NEAR(grid_->size().y, c.height, 1e-3) << c.byChildren << c.vertical << c.horizontal;
    GameObject::Destroy(&grid_->gameObject());
  }
}

TEST_F(GridLayoutResizeTest, SizesTheGivenElementWithTheGivenGridKeepingItsAnchors) {
  MakeGrid(4, false);
  GameObject* canvas = grid_->gameObject().parent();
  RectTransform* panel = RectTransform::Create("Panel", canvas);
  panel->anchorMin     = {0, 0.25f};
  panel->anchorMax     = {1, 0.25f};  // stretched across, so only its height is free
  GridLayoutResize* g  = panel->gameObject().AddComponent<GridLayoutResize>();
  for (int i = 0; i < 6; ++i) RectTransform::Create("Entry", &panel->gameObject());
  g->rt                  = panel;
  // The panel has no grid of its own, so the cell size and spacing must come from this one. The
  // children counted are still the panel's: 110 * 6 / 4 = 165, where the grid's four would give
  // 110.
  g->layout              = grid_->gameObject().GetComponent<engine::GridLayoutGroup>();
  g->cols                = 4;
  g->resizeWidthChildren = true;
  g->vertical            = true;
  Frames(1);
  EXPECT_NEAR(panel->size().y, 110.0f * 6 / 4, 1e-3) << "its own six children, the other grid's cells";
  EXPECT_EQ(panel->anchorMin, (engine::Vec2{0, 0.25f}));
  EXPECT_EQ(panel->anchorMax, (engine::Vec2{1, 0.25f}));
  // The grid that lends its measures is not resized itself.
  EXPECT_FLOAT_EQ(grid_->size().y, 50);
}

TEST_F(GridLayoutResizeTest, ZeroColumnsOrAMissingGridIsAWarning) {
  GridLayoutResize* g = MakeGrid(3);
  // cols divides the height, so zero has no usable result: the rectangle keeps its 50 and a
  // warning names the object.
  g->cols = 0;
  g->resizeWidthChildren = g->vertical = true;
  g->UpdateSize();
  EXPECT_FLOAT_EQ(grid_->size().y, 50);
  EXPECT_TRUE(Logged("GridLayoutResize on Grid: cols must be above 0"));

  GameObject* bare = GameObject::Create("Bare");
  auto*       h    = bare->AddComponent<GridLayoutResize>();
  h->resizeWidthChildren = h->vertical = true;
  h->UpdateSize();
  // finished means that the attempt is over, not that a size was set, so code waiting for it is
  // not held up by a missing grid.
  EXPECT_TRUE(h->finished);
  EXPECT_TRUE(Logged("GridLayoutResize on Bare: no rectangle or grid to size"));
}

}  // namespace
