// The components that fit a background, an aspect-ratio fitter and a skeletal figure to the screen.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "layout/background.h"
#include "layout/background_fitter.h"
#include "layout/ratios.h"
#include "layout/skeleton_resize.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;

// Ratios and Screen hold static state that outlives a test, so a size set here would leak into
// whichever test runs next. TearDown puts 1334 x 750 back and measures again.
class LayoutFittingTest : public EngineFixture {
 protected:
  void TearDown() override {
    engine::Screen::Set(1334, 750);
    Ratios::Initialize();
    EngineFixture::TearDown();
  }
  // Setting the screen does not refresh Ratios by itself, so the two calls belong together and in
  // this order: Initialize measures whatever size is current.
  static void ScreenOf(int w, int h) {
    engine::Screen::Set(w, h);
    Ratios::Initialize();
  }
};

TEST_F(LayoutFittingTest, FitterRatioFollowsTheScreenShape) {
  struct Case {
    int   w, h;
    float ratio;
  };
  // The expected value is not the screen's own ratio: 2048 / 1536 = 1.33 gives 2.0, while 1334 /
  // 750 = 1.78 gives 1.33. Two sizes of each shape show that the shape decides, not the pixel
  // count.
  const Case cases[] = {{2048, 1536, 2.0f}, {1024, 768, 2.0f}, {1334, 750, 1.33f}, {1920, 1080, 1.33f}};
  GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  for (const Case& c : cases) {
    ScreenOf(c.w, c.h);
    auto* fitter = engine::RectTransform::Create("Fitter", GameObject::Find("Canvas"))
                       ->gameObject()
                       .AddComponent<BackgroundFitter>();
    fitter->aspectMode = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
    Frames(1);
    EXPECT_FLOAT_EQ(fitter->aspectRatio, c.ratio) << c.w << "x" << c.h;
    // Still the engine's fitter: the layout pass keeps the rectangle at that ratio.
    engine::Canvas::ForceUpdateCanvases();
    engine::Vec2 size = fitter->gameObject().GetComponent<engine::RectTransform>()->size();
    EXPECT_NEAR(size.x / size.y, c.ratio, 1e-3);
    // Each case gets a fresh fitter, created after its screen is set, so no ratio is carried over
    // from the case before.
    GameObject::Destroy(&fitter->gameObject());
  }
}

TEST_F(LayoutFittingTest, BackgroundCoversTheViewKeepingItsShape) {
  struct Case {
    int   w, h;
    float spriteW, spriteH;  // world units
    float scale;
  };
  // The expected scale is the larger of view width / sprite width and view height / sprite height.
  // For 1334 x 750 and a 4 x 2 sprite that is max(17.79 / 4, 10 / 2) = max(4.45, 5) = 5. The
  // smaller factor would leave a strip uncovered.
  const Case cases[] = {
      {1920, 1080, 20, 10, 1.0f},       // view 17.78 x 10: the height decides
      {1024, 768, 20, 10, 1.0f},        // view 13.33 x 10
      {1920, 1080, 10, 10, 1.7778f},    // the width decides
      {1334, 750, 4, 2, 5.0f},          // a small picture grows
      {2048, 1536, 40, 30, 0.3333f},    // a big one shrinks
  };
  auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  // The orthographic size is half the view's height, so every case sees 10 units vertically and 10
  // * w / h across.
  cam->orthographicSize = 5;
  for (const Case& c : cases) {
    engine::Screen::Set(c.w, c.h);
    GameObject* o = GameObject::Create("Backdrop");
    // If this scale leaked into the measurement, the 20 x 10 sprite would count as 60 x 20 and the
    // first case would end at 0.5 instead of 1.
    o->transform().SetLocalScale({3, 2, 1});  // set aside before measuring
    auto* r   = o->AddComponent<engine::SpriteRenderer>();
    // The texture has 100 pixels for each world unit, so a 20 x 10 sprite needs 2000 x 1000
    // pixels.
    r->sprite = engine::Sprite::CreateWhole(engine::Texture::Create(int(c.spriteW * 100), int(c.spriteH * 100)));
    o->AddComponent<Background>();
    Frames(1);
    engine::Vec3 s = o->transform().localScale();
    EXPECT_NEAR(s.x, c.scale, 1e-3) << c.w << "x" << c.h << " " << c.spriteW << "x" << c.spriteH;
    EXPECT_NEAR(s.y, c.scale, 1e-3);
    EXPECT_FLOAT_EQ(s.z, 1);
    engine::Rect view = cam->worldBounds(), drawn = r->worldBounds();
    // On the side that decides the scale, drawn and view sizes are equal up to rounding, hence the
    // small allowance.
    EXPECT_GE(drawn.w + 1e-3, view.w);
    EXPECT_GE(drawn.h + 1e-3, view.h);
    GameObject::Destroy(o);
  }
}

TEST_F(LayoutFittingTest, BackgroundWithoutSpriteOrCameraIsAWarning) {
  // This object lacks a sprite and the test has no camera either; the missing sprite is what gets
  // reported.
  GameObject* o = GameObject::Create("Empty");
  o->AddComponent<engine::SpriteRenderer>();
  o->AddComponent<Background>();
  Frames(1);
  EXPECT_TRUE(Logged("Background Empty has no sprite to fit"));

  GameObject* p = GameObject::Create("NoCamera");
  p->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::CreateWhole(engine::Texture::Create(10, 10));
  p->AddComponent<Background>();
  Frames(1);
  EXPECT_TRUE(Logged("Background NoCamera: no main camera to fit to"));
  // With nothing to fit to, the scale stays as it was.
  EXPECT_EQ(p->transform().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(LayoutFittingTest, SkeletonGrowsWithTheScreenHeightOnce) {
  ScreenOf(1920, 1080);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* figure = &engine::RectTransform::Create("Figure", canvas)->gameObject();
  figure->transform().SetLocalScale({0.5f, 0.5f, 1});
  figure->AddComponent<SkeletonResize>();
  // Three frames show that the factor is applied a single time: 1080 / 750 = 1.44 turns 0.5 into
  // 0.72, while applying it every frame would reach about 1.49. The z axis is multiplied too, from
  // 1 to 1.44.
  Frames(3);
  engine::Vec3 s = figure->transform().localScale();
  EXPECT_NEAR(s.x, 0.72f, 1e-4);
  EXPECT_NEAR(s.y, 0.72f, 1e-4);
  EXPECT_NEAR(s.z, 1.44f, 1e-4);
}

}  // namespace
