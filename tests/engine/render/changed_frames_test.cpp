// Frames that draw only what changed: nothing at all for a still picture, only the rectangle of
// what moved, and the same pixels as drawing the whole frame.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/draw.h"
#include "engine/render/draw_layer.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::RectInt;
using engine::Renderer;

// A panel over the world, clipped to a box, with one patch whose colour the test changes.
class Panel : public engine::DrawLayer {
 public:
  Color patch{1, 1, 0, 1};
  void  Draw() override {
    engine::ScreenDraw::PushClip({100, 100, 300, 200});
    engine::ScreenDraw::FillRect({50, 50, 300, 300}, {0, 0, 0, 0.5f});
    engine::ScreenDraw::FillRect({120, 120, 40, 30}, patch);
    engine::ScreenDraw::PopClip();
  }
};

class ChangedFrames : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Renderer::SetDrawChangesOnly(true);
    Renderer::SetDrawEveryFrame(true);
  }
  void TearDown() override {
    Renderer::RemoveLayer(&panel_);
    RenderFixture::TearDown();
  }
  Panel panel_;
};

TEST_F(ChangedFrames, AStillSceneDrawsAndPresentsNothing) {
  MakeCamera();
  Place(SolidSprite(200, 100, kRed), {1, 1, 0});
  Renderer::AddLayer(&panel_);
  Frames(1);
  ASSERT_EQ(Renderer::presentCount(), 1u) << "the first frame is drawn whole";
  EXPECT_EQ(Renderer::lastPresentedRects(), (std::vector<RectInt>{{0, 0, 1334, 750}}));
  Frames(30);
  EXPECT_EQ(Renderer::presentCount(), 1u);
  Renderer::RedrawWhole();  // the window was uncovered
  Frames(1);
  EXPECT_EQ(Renderer::presentCount(), 2u);
  EXPECT_EQ(Renderer::lastPresentedRects(), (std::vector<RectInt>{{0, 0, 1334, 750}}));
}

TEST_F(ChangedFrames, OneChangingPiecePresentsOnlyItsRectangle) {
  MakeCamera();
  Place(SolidSprite(1334, 750, kBlue), {0, 0, 0}, 0, "Backdrop");
  engine::SpriteRenderer* button = Place(SolidSprite(100, 100, kRed), {0, 0, 0}, 1, "Button");
  Renderer::AddLayer(&panel_);
  Frames(2);
  for (int i = 1; i <= 3; ++i) {
    std::uint64_t before = Renderer::presentCount();
    button->color        = {1, 1, 1, 1 - 0.2f * i};  // a pulsing button
    Frames(1);
    EXPECT_EQ(Renderer::presentCount(), before + 1);
    EXPECT_EQ(Renderer::lastPresentedRects(), (std::vector<RectInt>{{kCenterX - 50, kCenterY - 50, 100, 100}}));
  }
  panel_.patch = kGreen;  // only the patch, inside its clip
  Frames(1);
  EXPECT_EQ(Renderer::lastPresentedRects(), (std::vector<RectInt>{{120, 120, 40, 30}}));
  // Moving shows the old place and the new one.
  button->transform().SetLocalPosition({3, 0, 0});
  Frames(1);
  EXPECT_EQ(Renderer::lastPresentedRects(),
            (std::vector<RectInt>{{kCenterX - 50, kCenterY - 50, 100, 100}, {kCenterX + 250, kCenterY - 50, 100, 100}}));
}

TEST_F(ChangedFrames, AFrameDrawnByRectanglesIsTheWholeFramesPicture) {
  MakeCamera(kBackground);
  auto backdrop = Place(SplitSprite(400, 300, kBlue, kGreen), {0, 0, 0}, 0, "Backdrop");
  backdrop->transform().SetLocalScale({3.37f, 2.61f, 1});  // scaled: the copies SDL stretches
  auto turning = Place(SplitSprite(120, 80, kRed, {1, 1, 1, 0.6f}), {-2, 1, 0}, 2, "Turning");
  auto moving  = Place(SolidSprite(90, 70, {1, 0.5f, 0, 0.7f}), {1, -1, 0}, 3, "Moving");
  Renderer::AddLayer(&panel_);
  Frames(1);
  for (int i = 0; i < 12; ++i) {
    turning->transform().SetLocalEulerAngles({0, 0, 17.0f * i});
    moving->transform().SetLocalPosition({1 + 0.13f * i, -1 + 0.07f * i, 0});
    moving->transform().SetLocalScale({1 + 0.05f * i, 1, 1});
    panel_.patch = Color{0.1f * i, 1, 0, 1};
    Frames(1);
  }
  ASSERT_GT(Renderer::presentCount(), 10u);
  ASSERT_NE(Renderer::lastPresentedRects().front(), (RectInt{0, 0, 1334, 750})) << "drawn by rectangles";
  std::shared_ptr<engine::Texture> pieces = CaptureFrame();
  Renderer::SetDrawChangesOnly(false);
  std::shared_ptr<engine::Texture> whole = CaptureFrame();
  ASSERT_TRUE(pieces && whole);
  EXPECT_EQ(DifferingPixels(*whole, *pieces), 0);
}

}  // namespace
}  // namespace render_test
