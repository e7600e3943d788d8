/*
 * Lays children out with a grid, row, column or aspect ratio fitter and compares the rectangles
 * with numbers worked out by hand. Each test builds a parent at the screen's centre, sets the
 * component's fields, forces a canvas update and only then reads the results. The layout group
 * tests measure from the parent's top-left corner, which MakeParent stores for FromTopLeft, so the
 * parent must be made before a child is measured. The table-driven tests destroy what a case built
 * and run a frame before the next case.
 */
#include <vector>

#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_test::RectNear;

namespace {

// Remembers one parent at a time: a second MakeParent call moves the corner that FromTopLeft
// measures from, so finish measuring one parent's children before making another.
class UiLayout : public ui_test::UiFixture {
 protected:
  // A parent of that size at the screen's centre (reference screen: one unit a pixel).
  RectTransform* MakeParent(Vec2 size) {
    Canvas*        canvas = MakeCanvas();
    RectTransform* p      = RectTransform::Create("Parent", &canvas->gameObject());
    p->sizeDelta          = size;
    // Screen y grows upwards, so the top edge is the centre plus half the height. A 400 x 300
    // parent has its corner at (467, 525). This holds only while one canvas unit is one pixel.
    parentTopLeft_        = {667 - size.x / 2, 375 + size.y / 2};
    return p;
  }
  // The size is just a starting value: the grid replaces it with its cell size, while an
  // uncontrolled row keeps it.
  std::vector<RectTransform*> MakeChildren(RectTransform* parent, int n, Vec2 size = {10, 10}) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) {
      RectTransform* c = RectTransform::Create("C" + std::to_string(i), &parent->gameObject());
      c->sizeDelta     = size;
      out.push_back(c);
    }
    return out;
  }
  // A child's rectangle as x right and y down from the parent's top-left corner.
  Rect FromTopLeft(const RectTransform& child) const {
    Rect s = child.screenRect();
    // The rectangle's y is its bottom edge, so its height is added to reach the top before
    // measuring down. With the parent's top at 525, a child at y 468 and 50 tall comes out 7 down.
    return {s.x - parentTopLeft_.x, parentTopLeft_.y - (s.y + s.h), s.w, s.h};
  }

  Vec2 parentTopLeft_;
};

// One grid set-up and where its children should land. Cells count from the upper left even when
// filling starts at another corner, and list only the five children that stay active.
struct GridCase {
  const char*                   what;
  GridLayoutGroup::Constraint   constraint;
  int                           count;
  GridLayoutGroup::Corner       corner;
  Axis                          axis;
  Alignment                     alignment;
  std::vector<std::pair<int, int>> cells;  // column, row of each child in order
  Vec2                          start;     // top-left of cell 0, 0
};

TEST_F(UiLayout, GridPlacesChildrenInOrderByConstraintCornerAxisAndAlignment) {
  using C   = GridLayoutGroup::Constraint;
  using K   = GridLayoutGroup::Corner;
  // Flexible has 400 - 5 = 395 of width: three cells take 320 with their gaps, four would take
  // 430, so three fit. From the lower right, five children in two columns need three rows, so the
  // first lands in cell (1, 2) and cell (0, 0) stays empty. Centred, the block starts at (97.5,
  // 73.5).
  const GridCase cases[] = {
      {"flexible: three fit a row", C::Flexible, 0, K::UpperLeft, Axis::Horizontal, Alignment::UpperLeft,
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}, {5, 7}},
      {"two columns", C::FixedColumnCount, 2, K::UpperLeft, Axis::Horizontal, Alignment::UpperLeft,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, {5, 7}},
      {"two rows, filled down first", C::FixedRowCount, 2, K::UpperLeft, Axis::Vertical, Alignment::UpperLeft,
       {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}, {5, 7}},
      {"two columns from the lower right", C::FixedColumnCount, 2, K::LowerRight, Axis::Horizontal,
       Alignment::UpperLeft, {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}}, {5, 7}},
      // 210 x 160 of cells centred in the padded 400 x 300.
      {"two columns centred", C::FixedColumnCount, 2, K::UpperLeft, Axis::Horizontal, Alignment::MiddleCenter,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, {5 + (400 - 5 - 210) * 0.5f, 7 + (300 - 7 - 160) * 0.5f}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* parent = MakeParent({400, 300});
    auto*          grid   = parent->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize        = {100, 50};
    grid->spacing         = {10, 5};
    // The first number is the left padding and the third the top, which gives the {5, 7} start of
    // the upper-left cases.
    grid->padding         = {5, 0, 7, 0};
    grid->constraint      = c.constraint;
    grid->constraintCount = c.count;
    grid->startCorner     = c.corner;
    grid->startAxis       = c.axis;
    grid->childAlignment  = c.alignment;
    auto children         = MakeChildren(parent, 6);
    children[2]->gameObject().SetActive(false);  // skipped: the others close up
    // Dropped from the list as well, so that index i matches cells[i]. The hidden object itself
    // still sits under the parent.
    children.erase(children.begin() + 2);
    Canvas::ForceUpdateCanvases();
    for (std::size_t i = 0; i < children.size(); ++i) {
      auto [col, row] = c.cells[i];
      // The steps are cell plus spacing: 100 + 10 across and 50 + 5 down. Cell (1, 1) from a start
      // of (5, 7) is therefore at (115, 62).
      EXPECT_TRUE(RectNear(FromTopLeft(*children[i]), {c.start.x + 110 * col, c.start.y + 55 * row, 100, 50}))
          << "child " << i;
    }
    GameObject::Destroy(&parent->canvas()->gameObject());
    Frames(1);
  }
}

// One set of row switches and the expected result, with x and w listed per child in order and
// measured from the parent's top-left corner.
struct RowCase {
  const char*        what;
  bool               controlWidth, expandWidth, controlHeight, expandHeight;
  Alignment          alignment;
  std::vector<float> x, w;
  float              y, h;  // the same for every child
};

TEST_F(UiLayout, HorizontalLayoutSpacesSizesAndAlignsChildren) {
  // Controlled and expanded children split 500 less 20 of padding and two gaps of 10, so each gets
  // 460 / 3 = 153.33, whatever width it had before.
  const float   third = (500 - 20 - 20) / 3.0f;  // spare room shared by three
  // Expanded but not controlled, the children keep their widths and only their slots grow. The 460
  // left after padding and gaps exceeds the children's 200 by 260, so each slot gains 86.67 and
  // the children start at 10, 156.67 and 353.33.
  const float   slot1 = 50 + 260 / 3.0f, slot2 = 100 + 260 / 3.0f;
  // Centred, the row is 50 + 100 + 50 plus two gaps, 220 in all. Half of the remaining 480 - 220
  // is 130, and the left padding makes it 140. Down the 80 of inner height, a 40 tall child starts
  // at 10 + 20 = 30.
  const RowCase cases[] = {
      {"as they are", false, false, false, false, Alignment::UpperLeft, {10, 70, 180}, {50, 100, 50}, 10, 40},
      {"expanded slots", false, true, false, false, Alignment::UpperLeft, {10, 20 + slot1, 30 + slot1 + slot2},
       {50, 100, 50}, 10, 40},
      {"controlled and expanded", true, true, true, true, Alignment::UpperLeft,
       {10, 20 + third, 30 + 2 * third}, {third, third, third}, 10, 80},
      {"centred", false, false, false, false, Alignment::MiddleCenter, {140, 200, 310}, {50, 100, 50}, 30, 40},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* parent = MakeParent({500, 100});
    auto*          row    = parent->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->padding          = {10, 10, 10, 10};
    row->spacing          = 10;
    row->childAlignment   = c.alignment;
    row->childControlWidth      = c.controlWidth;
    row->childForceExpandWidth  = c.expandWidth;
    row->childControlHeight     = c.controlHeight;
    row->childForceExpandHeight = c.expandHeight;
    auto children               = MakeChildren(parent, 3, {50, 40});
    // A wider middle child tells slots that grow by an equal share from slots of equal width.
    children[1]->sizeDelta      = {100, 40};
    Canvas::ForceUpdateCanvases();
    for (std::size_t i = 0; i < children.size(); ++i)
      EXPECT_TRUE(RectNear(FromTopLeft(*children[i]), {c.x[i], c.y, c.w[i], c.h})) << "child " << i;
    GameObject::Destroy(&parent->canvas()->gameObject());
    Frames(1);
  }
}

// With control on and expansion off, each image takes its sprite's size. The tops follow from the
// padding, the heights and the gaps: 10, then 10 + 20 + 5 = 35, then 35 + 30 + 5 = 70.
TEST_F(UiLayout, VerticalLayoutGivesControlledChildrenTheirPicturesSize) {
  RectTransform* parent = MakeParent({200, 300});
  auto*          column = parent->gameObject().AddComponent<VerticalLayoutGroup>();
  column->padding       = {0, 0, 10, 0};
  column->spacing       = 5;
  column->childControlHeight     = true;
  column->childForceExpandHeight = false;
  column->childControlWidth      = true;
  column->childForceExpandWidth  = false;
  std::vector<Image*> images;
  for (int h : {20, 30, 40}) {
    // Starts at 1 x 1, so the expected sizes can only come from the sprite through the layout.
    Image* img  = MakeImage(&parent->gameObject(), "I" + std::to_string(h), {0.5f, 0.5f}, {}, {1, 1});
    img->sprite = render_test::SolidSprite(60, h, render_test::kRed);
    images.push_back(img);
  }
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(RectNear(FromTopLeft(images[0]->rectTransform()), {0, 10, 60, 20}));
  EXPECT_TRUE(RectNear(FromTopLeft(images[1]->rectTransform()), {0, 35, 60, 30}));
  EXPECT_TRUE(RectNear(FromTopLeft(images[2]->rectTransform()), {0, 70, 60, 40}));
  // The preferred height is the top padding, the pictures' 20 + 30 + 40 and two gaps of 5. The
  // parent's own 200 x 300 plays no part.
  EXPECT_TRUE(LayoutGroup::PreferredSizeOf(*parent) == (Vec2{60, 10 + 90 + 10}));
}

struct FitCase {
  AspectRatioFitter::AspectMode mode;
  float                         ratio;
  Vec2                          want;
};

TEST_F(UiLayout, AspectRatioFitterModes) {
  using A = AspectRatioFitter::AspectMode;
  // The ratio is width over height, and the parent is 400 x 200. At ratio 4, fitting inside gives
  // 400 x 100, while covering the parent keeps its height and needs 800 x 200. The two modes that
  // ignore the parent start from the element's own 300 x 50: 300 / 2 = 150 high, or 50 * 1.5 = 75
  // wide.
  const FitCase cases[] = {
      {A::FitInParent, 1, {200, 200}},    {A::FitInParent, 4, {400, 100}},
      {A::EnvelopeParent, 1, {400, 400}}, {A::EnvelopeParent, 4, {800, 200}},
      {A::WidthControlsHeight, 2, {300, 150}}, {A::HeightControlsWidth, 1.5f, {75, 50}},
      {A::None, 3, {300, 50}},
  };
  // All cases share this parent, so each one destroys only its fitted child.
  RectTransform* parent = MakeParent({400, 200});
  for (const FitCase& c : cases) {
    SCOPED_TRACE(int(c.mode));
    RectTransform* rt = RectTransform::Create("Fitted", &parent->gameObject());
    rt->sizeDelta     = {300, 50};
    auto* fitter        = rt->gameObject().AddComponent<AspectRatioFitter>();
    fitter->aspectMode  = c.mode;
    fitter->aspectRatio = c.ratio;
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(ui_test::Near(rt->size(), c.want)) << rt->size().x << " x " << rt->size().y;
    // Position is checked only for the two modes that size the element by its parent.
    if (c.mode == A::FitInParent || c.mode == A::EnvelopeParent) {
      EXPECT_TRUE(ui_test::Near(rt->screenCenter(), {667, 375})) << "centred on the parent";
    }
    GameObject::Destroy(&rt->gameObject());
    Frames(1);
  }
}

}  // namespace
