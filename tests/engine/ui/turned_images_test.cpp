// Turned UI pictures in software are baked and drawn with a plain copy: the picture is the
// turned picture, its transparent pixels' colours never bleed in, a slow tilt changes the
// screen only when a pixel moves, and frames drawn by rectangles equal whole frames.
#include <cmath>

#include "engine/ui/turned_bake.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using render_test::kBackground;
using render_test::kGreen;
using render_test::kRed;
using render_test::PixelIs;

namespace {

constexpr int kCx = 667, kCy = 375;  // the screen's centre, the canvas's origin

class TurnedImages : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeCamera();
    canvas_ = MakeCanvas();
  }
  Image* Split(Vec2 at, Vec2 size) {
    Image* image  = MakeImage(&canvas_->gameObject(), "Split", {0.5f, 0.5f}, at, size, Color::White());
    image->sprite = render_test::SplitSprite(int(size.x) * 2, int(size.y) * 2, kRed, kGreen);  // scaled down too
    return image;
  }
  Canvas* canvas_ = nullptr;
};

TEST_F(TurnedImages, ShowTheTurnedAndMirroredPicture) {
  struct Case {
    float degrees, scaleX, scaleY;
  };
  for (Case c : {Case{30, 1, 1}, Case{-75, 1, 1}, Case{135, 1, 1}, Case{30, -1, 1}, Case{200, 1, -1},
                 Case{12, 1.4f, 0.7f}}) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, scale " << c.scaleX << " x " << c.scaleY);
    Image* image = Split({0, 0}, {160, 100});
    image->transform().SetLocalEulerAngles({0, 0, c.degrees});
    image->transform().SetLocalScale({c.scaleX, c.scaleY, 1});
    auto frame = CaptureFrame();
    ASSERT_TRUE(frame);
    float a = c.degrees * kDeg2Rad;
    // Points well inside each half, and one beyond the picture, carried to the screen.
    auto at = [&](float x, float y) {
      x *= c.scaleX, y *= c.scaleY;
      return Vec2{kCx + std::cos(a) * x - std::sin(a) * y, kCy + std::sin(a) * x + std::cos(a) * y};
    };
    for (auto [local, want] : {std::pair{Vec2{-40, 20}, kRed}, std::pair{Vec2{-40, -30}, kRed},
                               std::pair{Vec2{40, 25}, kGreen}, std::pair{Vec2{50, -20}, kGreen},
                               std::pair{Vec2{0, 75}, kBackground}}) {
      Vec2 p = at(local.x, local.y);
      EXPECT_TRUE(PixelIs(*frame, int(p.x), int(p.y), want)) << "local " << local.x << "," << local.y;
    }
    GameObject::Destroy(&image->gameObject());
    Frames(1);
  }
}

TEST_F(TurnedImages, TransparentPixelsColoursNeverBleedIntoTheEdges) {
  // Green in the middle, the rest transparent but holding red, as cut-out art often does.
  auto texture = Texture::Create(64, 64);
  texture->Fill({1, 0, 0, 0});
  texture->FillRect({16, 16, 32, 32}, kGreen);
  Image* image  = MakeImage(&canvas_->gameObject(), "Cut", {0.5f, 0.5f}, {0, 0}, {150, 150}, Color::White());
  image->sprite = Sprite::CreateWhole(texture);
  image->transform().SetLocalEulerAngles({0, 0, 17});
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  int edge = 0;
  for (int y = kCy - 80; y < kCy + 80; ++y)
    for (int x = kCx - 80; x < kCx + 80; ++x) {
      Color p = frame->GetPixel(x, y);
      EXPECT_LE(p.r, kBackground.r + 2.0f / 255) << x << "," << y;
      edge += p.g > kBackground.g + 0.05f && p.g < 0.95f;
    }
  EXPECT_GT(edge, 100) << "the edge is smoothed";
}

TEST_F(TurnedImages, ASlowTiltOrDriftPresentsOnlyWhenAPixelMoves) {
  Renderer::SetDrawChangesOnly(true);
  Renderer::SetDrawEveryFrame(true);
  Image* tilting = Split({-200, 0}, {160, 160});
  Image* drifting = Split({200, 0}, {160, 160});
  drifting->transform().SetLocalEulerAngles({0, 0, 5});
  Frames(2);
  std::uint64_t before = Renderer::presentCount();
  // 2 degrees in 0.02 steps: the corners, 113 pixels out, move 4 pixels in all.
  for (int i = 1; i <= 100; ++i) {
    tilting->transform().SetLocalEulerAngles({0, 0, 0.02f * i});
    Frames(1);
  }
  std::uint64_t tilted = Renderer::presentCount() - before;
  EXPECT_GE(tilted, 3u);
  EXPECT_LE(tilted, 5u);
  // A twentieth of a pixel a frame: a present for each whole pixel.
  before = Renderer::presentCount();
  for (int i = 1; i <= 60; ++i) {
    drifting->rectTransform().anchoredPosition = {200 + 0.05f * i, 0};
    Frames(1);
  }
  std::uint64_t drifted = Renderer::presentCount() - before;
  EXPECT_GE(drifted, 2u);
  EXPECT_LE(drifted, 4u);
  Renderer::SetDrawChangesOnly(false);
}

TEST_F(TurnedImages, AFrameDrawnByRectanglesIsTheWholeFramesPicture) {
  Renderer::SetDrawChangesOnly(true);
  Renderer::SetDrawEveryFrame(true);
  Image* a = Split({-150, 40}, {170, 170});
  Image* b = Split({60, -20}, {170, 120});
  Frames(1);
  for (int i = 0; i < 20; ++i) {
    a->transform().SetLocalEulerAngles({0, 0, 1.5f * std::sin(i * 0.4f)});
    a->transform().SetLocalScale({1.02f + 0.02f * std::sin(i * 0.3f), 1.02f + 0.02f * std::sin(i * 0.3f), 1});
    b->transform().SetLocalEulerAngles({0, 0, -3.0f * i});
    b->rectTransform().anchoredPosition = {60 + 0.7f * i, -20 + 0.3f * i};
    Frames(1);
  }
  ASSERT_NE(Renderer::lastPresentedRects().front(), (RectInt{0, 0, 1334, 750})) << "drawn by rectangles";
  auto pieces = CaptureFrame();
  Renderer::SetDrawChangesOnly(false);
  auto whole = CaptureFrame();
  ASSERT_TRUE(pieces && whole);
  EXPECT_EQ(render_test::DifferingPixels(*whole, *pieces), 0);
}

TEST(TurnedBake, IsMadeAgainOnlyWhenTheSnappedLookOrThePixelsChange) {
  auto texture = Texture::Create(200, 200);
  texture->Fill(kRed);
  detail::TurnedBake bake;
  detail::TurnedLook look{100, 100, 10, false, false};
  auto first = bake.Get(texture, texture->bounds(), Color::White(), look);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width() % 2, 0) << "even, so its centre lands on a pixel corner";
  look.degrees = 10.05f;  // a sixteenth of a step (0.8 degrees move the corners a pixel)
  EXPECT_EQ(bake.Get(texture, texture->bounds(), Color::White(), look), first);
  look.w = 99;  // sizes step by two, up to even
  EXPECT_EQ(bake.Get(texture, texture->bounds(), Color::White(), look), first);
  look.degrees = 11;
  auto turned = bake.Get(texture, texture->bounds(), Color::White(), look);
  EXPECT_NE(turned, first);
  texture->Fill(kGreen);
  texture->Apply();
  auto repainted = bake.Get(texture, texture->bounds(), Color::White(), look);
  ASSERT_TRUE(repainted);
  EXPECT_NE(repainted, turned);
  EXPECT_TRUE(PixelIs(*repainted, repainted->width() / 2, repainted->height() / 2, kGreen));
}

}  // namespace
