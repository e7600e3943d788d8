// Figures in the UI: drawn by the canvas at their element's pivot, taking touches where they show.
#include <gtest/gtest.h>

#include "engine/input/pointer_router.h"
#include "engine/platform/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/skeleton/skeleton_test_util.h"
#include "tests/engine/ui/ui_fixture.h"

namespace skeleton_test {
namespace {

using render_test::kBackground;
using render_test::kRed;
using render_test::PixelIs;

// One red block of 40 x 20 figure pixels with its corner at the figure's origin.
constexpr const char* kBlock = R"({ "images": "blocks",
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "base", "bone": "root", "attachment": "red", "attachments": { "red": { "pivot": [0, 0] } } } ] })";

class SkeletonInUi : public ui_test::UiFixture {};

TEST_F(SkeletonInUi, DrawsAtItsPivotAndTakesTouchesWhereItShows) {
  ASSERT_TRUE(WriteSolidPng(tempDir_ / "assets" / "blocks" / "red.png", 40, 20, kRed));
  engine::Resources::SetRoot((tempDir_ / "assets").string());
  MakeCamera();
  engine::Canvas* canvas = MakeCanvas();
  engine::RectTransform* rt = engine::RectTransform::Create("UiFigure", &canvas->gameObject());
  rt->PlaceAt({0.5f, 0.5f}, {0, 0}, {300, 300});
  auto* figure        = rt->gameObject().AddComponent<engine::SkeletonGraphic>();
  figure->figureScale = 2;
  figure->SetData(Figure(kBlock));
  ASSERT_TRUE(figure->skeleton());

  // The pivot is the screen's centre (667, 375): the block covers 667..746 x 375..414.
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 670, 378, kRed));
  EXPECT_TRUE(PixelIs(*frame, 744, 412, kRed));
  EXPECT_TRUE(PixelIs(*frame, 663, 378, kBackground));
  EXPECT_TRUE(PixelIs(*frame, 670, 420, kBackground));
  EXPECT_EQ(engine::PointerRouter::ObjectAt({700, 390}), &rt->gameObject());
  EXPECT_EQ(engine::PointerRouter::ObjectAt({600, 390}), nullptr) << "inside the rectangle, outside the figure";

  figure->flipX = true;  // mirrored about the pivot
  frame         = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, 600, 390, kRed));
  EXPECT_TRUE(PixelIs(*frame, 700, 390, kBackground));
}

// Two blocks corner to corner: their box is half empty.
constexpr const char* kSteps = R"({ "images": "blocks",
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "low", "bone": "root", "attachment": "red", "attachments": { "red": { "pivot": [0, 0] } } },
             { "name": "high", "bone": "root", "attachment": "red",
               "attachments": { "red": { "x": 40, "y": 20, "pivot": [0, 0] } } } ] })";

TEST_F(SkeletonInUi, AnAlphaThresholdTakesTouchesOnlyOnItsPictures) {
  ASSERT_TRUE(WriteSolidPng(tempDir_ / "assets" / "blocks" / "red.png", 40, 20, kRed));
  engine::Resources::SetRoot((tempDir_ / "assets").string());
  MakeCamera();
  engine::Canvas* canvas = MakeCanvas();
  engine::RectTransform* rt = engine::RectTransform::Create("Steps", &canvas->gameObject());
  rt->PlaceAt({0.5f, 0.5f}, {0, 0}, {300, 300});
  auto* figure = rt->gameObject().AddComponent<engine::SkeletonGraphic>();
  figure->SetData(Figure(kSteps));
  ASSERT_TRUE(CaptureFrame());  // posed and laid out

  // The low block covers 667..706 x 375..394, the high one 707..746 x 395..414.
  const engine::Vec2 gap{730, 385}, low{680, 385}, high{720, 405};
  EXPECT_EQ(engine::PointerRouter::ObjectAt(gap), &rt->gameObject()) << "by default the box takes it";
  figure->alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_EQ(engine::PointerRouter::ObjectAt(gap), nullptr);
  EXPECT_EQ(engine::PointerRouter::ObjectAt(low), &rt->gameObject());
  EXPECT_EQ(engine::PointerRouter::ObjectAt(high), &rt->gameObject());
  figure->flipX = true;  // the blocks mirrored: the gap moves to the other side
  EXPECT_EQ(engine::PointerRouter::ObjectAt({604, 385}), nullptr);
  EXPECT_EQ(engine::PointerRouter::ObjectAt({654, 385}), &rt->gameObject());
}

}  // namespace
}  // namespace skeleton_test
