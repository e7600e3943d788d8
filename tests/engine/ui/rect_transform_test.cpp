/*
 * Checks how a canvas scales with the screen and how anchors, pivots, scale and rotation turn a
 * RectTransform into a screen rectangle, then how screen, canvas and world points convert.
 * Expected values are written in canvas units times the current scale, with screen y growing
 * upwards from the bottom. Tests that change the screen size read the scale again afterwards,
 * since every pixel position depends on it. Some checks run a canvas update first, because they
 * read what the layout pass writes into the Transforms; others expect the rectangles to follow a
 * changed field at once.
 */
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/ui_space.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_test::Near;
using ui_test::RectNear;

namespace {

class UiRects : public ui_test::UiFixture {};

// One screen size and canvas set-up. The wanted value is screen pixels per canvas unit, and
// matchValue matters only to MatchWidthOrHeight.
struct ScaleCase {
  int                     w, h;
  Canvas::ScaleMode       mode;
  Canvas::ScreenMatchMode match;
  float                   matchValue;
  float                   want;
};

TEST_F(UiRects, CanvasScaleFollowsItsModeAndTheScreen) {
  using M = Canvas::ScreenMatchMode;
  const auto S = Canvas::ScaleMode::ScaleWithScreenSize, C = Canvas::ScaleMode::ConstantPixelSize;
  // On 2048 x 1536 the width ratio is 1.535 and the height ratio 2.048: Expand takes the smaller,
  // Shrink the larger, and matching runs from width at 0 to height at 1. Halfway gives the root of
  // their product, 1.773, where a plain average would give 1.792.
  const ScaleCase cases[] = {
      {1334, 750, S, M::Expand, 0, 1.0f},
      {2048, 1536, S, M::Expand, 0, 2048.0f / 1334},       // width limits: all of the reference shows
      {2048, 1536, S, M::Shrink, 0, 1536.0f / 750},
      {2340, 1080, S, M::Expand, 0, 1080.0f / 750},        // height limits on a long phone
      {2340, 1080, S, M::Shrink, 0, 2340.0f / 1334},
      {2048, 1536, S, M::MatchWidthOrHeight, 0, 2048.0f / 1334},
      {2048, 1536, S, M::MatchWidthOrHeight, 1, 1536.0f / 750},
      // Halfway blends the ratios geometrically, not arithmetically.
      {2048, 1536, S, M::MatchWidthOrHeight, 0.5f, std::sqrt(2048.0f / 1334 * 1536.0f / 750)},
      {2340, 1080, S, M::MatchWidthOrHeight, 0.5f, std::sqrt(2340.0f / 1334 * 1080.0f / 750)},
      {2340, 1080, C, M::Expand, 0, 2.0f},
  };
  // One canvas serves all cases, so each case must set every field again or it would inherit the
  // last one's.
  Canvas* canvas = MakeCanvas();
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " mode " + std::to_string(int(c.match)) +
                 " match " + std::to_string(c.matchValue));
    Resize(c.w, c.h);
    canvas->scaleMode          = c.mode;
    canvas->screenMatchMode    = c.match;
    canvas->matchWidthOrHeight = c.matchValue;
    // Set in every case, yet only the ConstantPixelSize row expects 2; the other rows show that
    // scaling with the screen ignores it.
    canvas->scaleFactor        = 2;
    EXPECT_NEAR(canvas->currentScale(), c.want, 1e-4f);
    // The canvas measures the screen divided by the scale: 2340 x 1080 at scale 2 is 1170 x 540
    // units.
    EXPECT_NEAR(canvas->size().x, c.w / c.want, 0.01f);
    EXPECT_NEAR(canvas->size().y, c.h / c.want, 0.01f);
    // The scale and size above are read before this pass; the root's Transform is checked after
    // it.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->transform().localScale().x, c.want, 1e-4f) << "the root holds the factor";
  }
}

// Anchors keep elements where they belong on screens of other shapes: stretched panels keep
// their margins, corner buttons their corner, all sizes in canvas units times the scale.
TEST_F(UiRects, AnchorsAndPivotsPlaceElementsOnEveryScreenShape) {
  Canvas*        canvas = MakeCanvas();
  RectTransform* panel  = RectTransform::Create("Panel", &canvas->gameObject());
  panel->StretchToParent();
  panel->sizeDelta = {-20, -20};  // 10 in from every edge
  RectTransform* corner = RectTransform::Create("Corner", &canvas->gameObject());
  // PlaceAt moves the pivot to the anchor point too: the panel's upper-right corner ends 20 in
  // from the screen's, so its left edge is at W - 120 and its bottom at H - 70, in scaled units.
  corner->PlaceAt({1, 1}, {-20, -20}, {100, 50});
  RectTransform* low = RectTransform::Create("Low", &canvas->gameObject());
  low->PlaceAt({0, 0}, {30, 40}, {60, 60});
  RectTransform* hung = RectTransform::Create("Hung", &canvas->gameObject());
  hung->sizeDelta = {200, 100};
  hung->pivot     = {0, 1};  // hangs right and down from the centre
  // Hangs from the top edge of the panel, not of the canvas, so the insets add up: 10 from the
  // panel and 20 of its own on each side make 30, and the bottom is 10 + 80 = 90 below the
  // screen's top.
  RectTransform* bar = RectTransform::Create("Bar", &panel->gameObject());
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  bar->pivot     = {0.5f, 1};
  bar->sizeDelta = {-40, 80};
  // Stretched across only part of the width. The right end is at 0.6 W plus 10, the width is 0.4 W
  // less 20, so the left end comes to 0.2 W plus 30.
  RectTransform* side = RectTransform::Create("Side", &canvas->gameObject());
  side->anchorMin        = {0.2f, 0.5f};
  side->anchorMax        = {0.6f, 0.5f};
  side->pivot            = {1, 0.5f};  // its right end sits at the anchor box's right end
  side->anchoredPosition = {10, 0};
  side->sizeDelta        = {-20, 50};

  // Naming std::pair once is enough to give the list its type; the other entries convert to it.
  for (auto [w, h] : {std::pair{1334, 750}, {2048, 1536}, {2340, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Resize(w, h);
    Canvas::ForceUpdateCanvases();
    float s = canvas->currentScale();
    float W = float(w), H = float(h);
    // The layout pass alone wrote the Transforms: they map local canvas units to screen pixels.
    Rect r = bar->rect();
    // Takes the lower-left corner of the bar's local rectangle through its Transform, which must
    // land on the same pixel as the corner of its screenRect below.
    EXPECT_TRUE(Near(bar->transform().TransformPoint({r.x, r.y}), {30 * s, H - 90 * s}));
    EXPECT_TRUE(RectNear(panel->screenRect(), {10 * s, 10 * s, W - 20 * s, H - 20 * s}));
    EXPECT_TRUE(RectNear(corner->screenRect(), {W - 120 * s, H - 70 * s, 100 * s, 50 * s}));
    EXPECT_TRUE(RectNear(low->screenRect(), {30 * s, 40 * s, 60 * s, 60 * s}));
    EXPECT_TRUE(RectNear(hung->screenRect(), {W / 2, H / 2 - 100 * s, 200 * s, 100 * s}));
    EXPECT_TRUE(RectNear(bar->screenRect(), {30 * s, H - 90 * s, W - 60 * s, 80 * s}));
    EXPECT_TRUE(RectNear(side->screenRect(), {0.2f * W + 30 * s, H / 2 - 25 * s, 0.4f * W - 20 * s, 50 * s}));
    // The pivot is at the middle of the top edge, so local x runs half the width to either side
    // and y from -80 up to 0.
    EXPECT_TRUE(RectNear(bar->rect(), {-(W / s - 60) / 2, -80, W / s - 60, 80})) << "local: about the pivot";
  }
}

TEST_F(UiRects, CornersFollowTheTransformsScaleAndTurnAboutThePivot) {
  Canvas*        canvas = MakeCanvas();
  RectTransform* star   = RectTransform::Create("Star", &canvas->gameObject());
  star->PlaceAt({0, 0}, {100, 100}, {200, 100});
  star->pivot = {0, 0};
  star->transform().SetLocalScale({2, 2, 1});
  EXPECT_TRUE(RectNear(star->screenRect(), {100, 100, 400, 200})) << "grows away from its pivot";

  // Moving the pivot leaves anchoredPosition alone, so the rectangle shifts instead: unturned it
  // would span x 0 to 200 and y 50 to 150. After the quarter turn, screenRect is the upright box
  // around it, x 50 to 150 and y 0 to 200.
  star->pivot = {0.5f, 0.5f};  // the pivot point stays at (100, 100)
  star->transform().SetLocalScale({1, 1, 1});
  star->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_TRUE(RectNear(star->screenRect(), {50, 0, 100, 200}));
  // Corners keep their names from the unturned rectangle. The bottom-left one, (-100, -50) from
  // the pivot, turns to (50, -100) and so appears at the lower right of the screen box, at (150,
  // 0).
  auto c = star->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right of the rect
  EXPECT_TRUE(Near(c[0], {150, 0})) << c[0].x << "," << c[0].y;
  EXPECT_TRUE(Near(c[2], {50, 200})) << c[2].x << "," << c[2].y;
}

TEST_F(UiRects, SetSizeWithCurrentAnchorsKeepsStretchedAnchors) {
  Canvas*        canvas = MakeCanvas();
  RectTransform* parent = RectTransform::Create("Parent", &canvas->gameObject());
  parent->sizeDelta     = {400, 200};
  RectTransform* child  = RectTransform::Create("Child", &parent->gameObject());
  child->anchorMin      = {0.25f, 0};
  child->anchorMax      = {0.75f, 1};
  // The anchors span half of the parent's 400 width and all of its 200 height. The call stores the
  // difference in sizeDelta: 300 - 200 = 100 and 50 - 200 = -150.
  child->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
  child->SetSizeWithCurrentAnchors(Axis::Vertical, 50);
  EXPECT_TRUE(Near(child->size(), {300, 50}));
  EXPECT_TRUE(Near(child->sizeDelta, {100, -150}));
  // Only the difference is kept, so the doubled parent gives an anchor box of 400 and a child of
  // 400 + 100 = 500.
  parent->sizeDelta = {800, 200};
  EXPECT_TRUE(Near(child->size(), {500, 50})) << "still stretched with the parent";
}

// Screen, canvas and world points under a camera agree on a long phone screen.
TEST_F(UiRects, ScreenCanvasAndWorldPointsConvert) {
  Resize(2340, 1080);
  Canvas* canvas = MakeCanvas();
  float   s      = canvas->currentScale();
  // Canvas points count from the screen's centre, here (1170, 540), not from its corner.
  EXPECT_TRUE(Near(canvas->ScreenToCanvasPoint({1170, 540}), {0, 0}));
  EXPECT_TRUE(Near(canvas->CanvasToScreenPoint({100, -50}), {1170 + 100 * s, 540 - 50 * s}));
  EXPECT_TRUE(Near(canvas->ScreenToCanvasPoint(canvas->CanvasToScreenPoint({321, 123})), {321, 123}, 1e-3f));

  Camera* cam = MakeCamera();
  // Off the world's origin, so a conversion that forgot the camera's position would miss by (1,
  // 2).
  cam->transform().SetLocalPosition({1, 2, -10});
  float          ppu = cam->pixelsPerUnit();
  RectTransform* hud = RectTransform::Create("Hud", &canvas->gameObject());
  hud->PlaceAt({0.5f, 0.5f}, {200, 100}, {80, 80});
  Vec3 world = UiSpace::UIToWorld(*hud, *cam);
  // The hud's centre is 200 units right of the screen's centre; times the scale that is pixels,
  // and divided by the camera's pixels per unit it is world distance from the camera.
  EXPECT_NEAR(world.x, 1 + 200 * s / ppu, 1e-3f);
  EXPECT_NEAR(world.y, 2 + 100 * s / ppu, 1e-3f);

  // And back: a marker in a shifted, scaled panel placed over a world point.
  RectTransform* panel = RectTransform::Create("Panel", &canvas->gameObject());
  panel->PlaceAt({0, 1}, {300, -200}, {400, 300});
  // With this scale and the corner anchor, the panel's local units differ from the canvas's, so
  // the marker's position must be converted into its parent's space.
  panel->transform().SetLocalScale({1.5f, 1.5f, 1});
  RectTransform* marker = RectTransform::Create("Marker", &panel->gameObject());
  marker->sizeDelta     = {20, 20};
  UiSpace::PlaceOverWorld(*marker, {-3, 0.5f, 0}, *cam);
  EXPECT_TRUE(Near(marker->screenCenter(), cam->WorldToScreenPoint({-3, 0.5f, 0}), 0.01f));
  // The same world point asked for in the panel's space must equal the local position the marker
  // was given.
  Vec2 local = UiSpace::WorldToLocal({-3, 0.5f, 0}, *cam, *panel);
  EXPECT_TRUE(Near(local, marker->transform().localPosition().xy(), 0.01f));
}

}  // namespace
