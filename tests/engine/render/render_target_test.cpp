// Cameras that draw into a texture instead of the screen, and that texture shown by the UI.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Camera;
using engine::Texture;

constexpr int   kEffectsLayer = 5;
constexpr Color kClear{0, 0, 0, 0};

class RenderTarget : public RenderFixture {
 protected:
  // The screen's camera skips the effects layer; the effects camera draws only that layer,
  // into a screen-sized target, and has the lower depth.
  void SetUp() override {
    RenderFixture::SetUp();
    screenCamera_              = MakeCamera(kBackground, 0, "ScreenCamera");
    screenCamera_->cullingMask = ~(1u << kEffectsLayer);
    effectsCamera_             = MakeCamera(kClear, -1, "EffectsCamera");
    effectsCamera_->cullingMask   = 1u << kEffectsLayer;
    target_                       = Texture::CreateRenderTarget(1334, 750);
    effectsCamera_->targetTexture = target_;
    Place(SolidSprite(100, 100, kRed), {0, 0, 0}, 0, "Effect")->gameObject().SetLayer(kEffectsLayer);
  }

  Camera*                  screenCamera_  = nullptr;
  Camera*                  effectsCamera_ = nullptr;
  std::shared_ptr<Texture> target_;
};

TEST_F(RenderTarget, CameraDrawsIntoItsTextureAndNotOnTheScreen) {
  EXPECT_EQ(Camera::main(), screenCamera_) << "a camera drawing into a texture is never the main one";
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kBackground));

  // Until it is read back the texture's pixels are as created.
  EXPECT_TRUE(PixelIs(*target_, kCenterX, kCenterY, kClear));
  ASSERT_TRUE(target_->ReadBack());
  EXPECT_TRUE(PixelIs(*target_, kCenterX, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*target_, kCenterX + 49, kCenterY + 49, kRed));
  EXPECT_TRUE(PixelIs(*target_, kCenterX + 51, kCenterY, kClear)) << "the transparent clear is kept";
  EXPECT_TRUE(PixelIs(*target_, 5, 5, kClear));
}

TEST_F(RenderTarget, RawImageShowsTheCamerasPictureOverTheScreen) {
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  auto* rt     = engine::RectTransform::Create("Effects", &canvas->gameObject());
  rt->StretchToParent();
  auto* image          = rt->gameObject().AddComponent<engine::RawImage>();
  image->texture       = target_;
  image->raycastTarget = false;

  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kRed)) << "drawn into the texture before the UI showed it";
  EXPECT_TRUE(PixelIs(*frame, 5, 5, kBackground)) << "the texture's clear parts let the screen through";

  // The picture follows the world from frame to frame.
  effectsCamera_->transform().SetLocalPosition({2, 0, -10});
  frame = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kBackground));
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 200, kCenterY, kRed));
}

TEST_F(RenderTarget, PlainTextureAsTargetIsAWarningOnce) {
  effectsCamera_->targetTexture = Texture::Create(1334, 750);
  auto frame = CaptureFrame();
  CaptureFrame();
  int warnings = 0;
  for (auto& l : engine::Log::Lines())
    warnings += l.text.find("EffectsCamera has a target texture that is not a render target") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kBackground));
  EXPECT_FALSE(Texture::Create(4, 4)->ReadBack());
}

}  // namespace
}  // namespace render_test
