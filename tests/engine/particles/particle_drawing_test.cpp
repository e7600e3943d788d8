// Particles as the cameras draw them, read back from the headless screen.
#include <gtest/gtest.h>

#include "tests/engine/particles/particle_fixture.h"

namespace particles_test {
namespace {

using engine::BlendMode;
using engine::Gradient;
using render_test::CountInRow;

// Emits a few particles in front of a headless camera, captures a frame and compares single pixels
// and runs of pixels with sizes worked out by hand at 100 pixels a unit. Probes sit a pixel or
// more either side of an expected edge, so a particle of the wrong size, place or turn fails one
// of the pair. Start values are set before Emit, and the capture itself advances the engine by a
// frame, which matters wherever colour depends on age.
class ParticleDrawing : public ParticleFixture {};

TEST_F(ParticleDrawing, EachParticleIsItsSpriteAtItsPlaceSizeAndColour) {
  MakeCamera();
  ParticleSystem* ps = MakeSystem({1, 0.5f, 0});
  ps->startSize      = 0.5f;
  ps->startColor     = kRed;
  ps->Emit(1);
  ParticleSystem* wide = MakeSystem({-2, -1, 0});
  wide->sprite         = render_test::SolidSprite(20, 10, Color::White());
  wide->startSize      = 1;
  wide->startColor     = kBlue;
  wide->Emit(1);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // Size 0.5 is 50 pixels, so the red square spans 75..125 across and 25..75 up from the centre;
  // the two probes below straddle its lower left corner.
  EXPECT_EQ(CountInRow(*frame, kCenterY + 50, kCenterX, kCenterX + 200, kRed), 50);
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 76, kCenterY + 26, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 74, kCenterY + 24, kBackground));
  // The longer side is the size; the other keeps the sprite's shape.
  EXPECT_EQ(CountInRow(*frame, kCenterY - 100, kCenterX - 300, kCenterX - 100, kBlue), 100);
  // A 20 x 10 sprite at size 1 becomes 100 x 50 pixels, so it ends 25 above its middle: 23 is
  // inside and 27 outside.
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 200, kCenterY - 100 + 23, kBlue));
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 200, kCenterY - 100 + 27, kBackground));
}

TEST_F(ParticleDrawing, TurnedParticlesAreDrawnTurned) {
  MakeCamera();
  ParticleSystem* ps = MakeSystem();
  ps->startSize      = 0.6f;
  ps->startRotation  = 45;
  ps->startColor     = kGreen;
  ps->Emit(1);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 38, kCenterY, kGreen));  // a diamond reaches 42 along the axes
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY - 38, kGreen));
  // An unturned 60-pixel square would reach 30 both ways and cover this point.
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 27, kCenterY + 27, kBackground));  // its corners are cut
}

TEST_F(ParticleDrawing, ColourOverLifeAndAdditiveBlendReachTheScreen) {
  MakeCamera(Color::Black());
  ParticleSystem* fading    = MakeSystem({-1, 0, 0});
  fading->startLifetime     = 1;
  fading->startSize         = 0.5f;
  fading->colorOverLifetime = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 0});
  fading->Emit(1);
  Frames(29);  // the capture's frame makes it 30: half its life
  ParticleSystem* glow = MakeSystem({1, 0, 0});
  glow->startSize      = 1;
  glow->startColor     = Color{0, 0.5f, 0, 1};
  glow->blend          = BlendMode::Additive;
  // Drawn after the sprite, so that there is something beneath it to add to.
  glow->sortingOrder   = 1;
  glow->Emit(1);
  Place(render_test::SolidSprite(100, 100, {0.5f, 0, 0, 1}), {1.25f, 0, 0});

  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // At half life the gradient gives (0.5, 0, 0.5) with alpha 0.5; blended over black, that halves
  // to 0.25.
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 100, kCenterY, {0.25f, 0, 0.25f, 1}, 4.0f / 255));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 100, kCenterY, {0.5f, 0.5f, 0, 1})) << "added over the sprite below";
  // The glow spans 50..150 and the sprite 75..175, so 60 shows the glow alone.
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 60, kCenterY, {0, 0.5f, 0, 1})) << "added over black";
}

TEST_F(ParticleDrawing, SortingOrderPlacesTheSystemAmongSprites) {
  MakeCamera();
  ParticleSystem* below = MakeSystem({-1, 0, 0});
  below->sortingOrder   = -1;
  ParticleSystem* above = MakeSystem({1, 0, 0});
  above->sortingOrder   = 1;
  for (ParticleSystem* ps : {below, above}) {
    ps->startSize  = 0.5f;
    ps->startColor = kRed;
    ps->Emit(1);
  }
  Place(render_test::SolidSprite(300, 100, kBlue), {0, 0, 0});
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // The sprite covers -150..150 and thus both particles; only the order decides which one shows.
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 100, kCenterY, kBlue));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 100, kCenterY, kRed));
}

TEST_F(ParticleDrawing, ACopyDrawsOnItsOwnAndItsDestructionLeavesTheOriginalDrawn) {
  MakeCamera();
  ParticleSystem* original = MakeSystem({-1, 0, 0}, "Original");
  original->startSize      = 0.5f;
  original->startColor     = kRed;
  original->Emit(1);
  GameObject* copy = GameObject::Instantiate(original->gameObject());
  copy->transform().SetLocalPosition({1, 0, 0});
  auto* copied = copy->GetComponent<ParticleSystem>();
  ASSERT_TRUE(copied);
  // Drops any particle the copy brought along, leaving the green one alone.
  copied->Clear();
  copied->startColor = kGreen;
  copied->Emit(1);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 100, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 100, kCenterY, kGreen));

  GameObject::Destroy(copy);
  Frames(1);
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 100, kCenterY, kRed)) << "the original still draws";
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 100, kCenterY, kBackground));
}

TEST_F(ParticleDrawing, WithoutASpriteItWarnsOnceAndDrawsNothing) {
  MakeCamera();
  ParticleSystem* ps = MakeSystem({0, 0, 0}, "Bare");
  ps->sprite         = nullptr;
  ps->startSize      = 1;
  ps->Emit(3);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kBackground));
  EXPECT_TRUE(Logged("ParticleSystem on Bare has no sprite"));
  // More frames without a sprite, which would repeat a warning given per frame.
  Frames(3);
  int warnings = 0;
  for (auto& l : engine::Log::Lines()) warnings += l.text.find("Bare has no sprite") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(ps->particleCount(), 3) << "the simulation goes on";
}

}  // namespace
}  // namespace particles_test
