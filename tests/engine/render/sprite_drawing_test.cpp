// The world as the cameras draw it, read back pixel by pixel from the headless screen.
#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::BlendMode;
using engine::GameObject;
using engine::Vec3;

// Checks where sprites land on a 1334 x 750 screen and what colour they leave there. Most tests
// build a small scene from a camera and placed sprites, capture a frame, then probe single pixels
// or count matching ones along a row; the bounds test asks the renderer directly and draws
// nothing. With the default camera a world unit is 100 pixels and the world origin is the screen's
// centre, so a sprite at (2, 1) is centred 200 pixels right of it and 100 above. Tests that change
// the scene after a capture take a new one before checking again. Sorting and mirroring are tables
// of cases, each run through one test body.
class SpriteDrawing : public RenderFixture {};

TEST_F(SpriteDrawing, DrawsAtItsPositionAndPivotOverTheBackground) {
  MakeCamera();
  Place(SolidSprite(100, 100, kRed), {2, 1, 0});                  // pivot at the centre
  Place(SolidSprite(100, 50, kGreen, {0, 0}), {-3, -2, 0});       // pivot at the bottom-left
  auto frame = CaptureFrame();
  // A failed ASSERT leaves the test here, before the checks below dereference the frame. The size
  // is asserted too, because the pixel positions in these tests are worked out for this screen.
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->width(), 1334);
  ASSERT_EQ(frame->height(), 750);

  // Red covers x 817..916, y 425..524 (y up).
  EXPECT_TRUE(PixelIs(*frame, 817, 425, kRed));
  EXPECT_TRUE(PixelIs(*frame, 916, 524, kRed));
  // One pixel beyond the two corners, along each axis in turn, so a picture shifted or resized by
  // a single pixel fails.
  EXPECT_TRUE(PixelIs(*frame, 816, 425, kBackground));
  EXPECT_TRUE(PixelIs(*frame, 917, 524, kBackground));
  EXPECT_TRUE(PixelIs(*frame, 817, 424, kBackground));
  EXPECT_TRUE(PixelIs(*frame, 916, 525, kBackground));
  // Green starts at its pivot, the world point (-3, -2).
  EXPECT_TRUE(PixelIs(*frame, 367, 175, kGreen));
  // The pivot is at pixel 667 - 300 = 367, 375 - 200 = 175, so a 100 x 50 sprite ends at 367 + 99
  // = 466 and 175 + 49 = 224.
  EXPECT_TRUE(PixelIs(*frame, 466, 224, kGreen));
  EXPECT_TRUE(PixelIs(*frame, 366, 175, kBackground));
  EXPECT_TRUE(PixelIs(*frame, 367, 225, kBackground));
  EXPECT_TRUE(PixelIs(*frame, 5, 5, kBackground));
}

TEST_F(SpriteDrawing, CameraSizeAndPositionScaleAndMoveThePicture) {
  engine::Camera* cam   = MakeCamera();
  // The size is half the view's height in units: 375 pixels / 5 units.
  cam->orthographicSize = 5;  // 75 pixels a unit
  // The camera moves as far right as the sprite, which therefore stays in the middle; if the
  // camera's position were ignored, it would appear 75 pixels to the right.
  cam->transform().SetLocalPosition({1, 0, -10});
  Place(SolidSprite(100, 100, kRed), {1, 0, 0});
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // The sprite's edges fall 37.5 pixels from the centre, between pixels, so the count may be one
  // off and the probes below keep clear of the edge: 36 is inside, 40 outside.
  EXPECT_NEAR(CountInRow(*frame, kCenterY, 0, 1334, kRed), 75, 1);
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 36, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 36, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 40, kCenterY, kBackground));
}

// Two overlapping sprites and which of them must win. A smaller z is nearer the camera.
struct SortCase {
  const char* what;
  int         orderFirst, orderSecond;  // the first is enabled first
  float       zFirst, zSecond;
  bool        firstOnTop;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failing case is listed as raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.what; }

class SpriteSorting : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SpriteSorting, OverlapShowsTheOneDrawnLast) {
  const SortCase& c = GetParam();
  MakeCamera();
  Place(SolidSprite(100, 100, kRed), {0, 0, c.zFirst}, c.orderFirst, "First");
  // The shift of 0.2 is 20 pixels: the first covers -50 to 49 about the centre and the second -30
  // to 69. They share -30 to 49, which leaves a strip of each that shows whatever the order,
  // proving that both were drawn.
  Place(SolidSprite(100, 100, kBlue), {0.2f, 0, c.zSecond}, c.orderSecond, "Second");
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 10, kCenterY, c.firstOnTop ? kRed : kBlue)) << c.what;
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 40, kCenterY, kRed)) << c.what;   // only the first
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 60, kCenterY, kBlue)) << c.what;  // only the second
}

// Each case sets the rule under test against a weaker one where it can: in the second, the order
// wins although z alone would put the other sprite on top.
INSTANTIATE_TEST_SUITE_P(
    Orders, SpriteSorting,
    ::testing::Values(SortCase{"higher order on top though enabled first", 3, 1, 0, 0, true},
                      SortCase{"higher order on top though farther", 1, 0, 5, -5, true},
                      SortCase{"equal orders: nearer z on top", 0, 0, -1, 2, true},
                      SortCase{"equal order and z: enabled later on top", 0, 0, 0, 0, false},
                      SortCase{"negative orders sort too", -1, -2, 0, 0, true}));

TEST_F(SpriteDrawing, EnablingAgainDrawsItLastAmongEquals) {
  MakeCamera();
  auto* first = Place(SolidSprite(100, 100, kRed), {0, 0, 0});
  Place(SolidSprite(100, 100, kBlue), {0, 0, 0});
  // Switching off and on moves the renderer behind the other in enabling order, so red, placed
  // first, is now drawn last. Without these two calls blue would cover it.
  first->SetEnabled(false);
  first->SetEnabled(true);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kRed));
}

TEST_F(SpriteDrawing, TintAndAlphaMultiplyTheTexture) {
  MakeCamera(Color::Black());
  auto* tinted  = Place(SolidSprite(100, 100, Color::White()), {-2, 0, 0});
  tinted->color = {1, 0.5f, 0, 1};
  auto* faded   = Place(SolidSprite(100, 100, Color::White()), {0, 0, 0});
  // Over black, half alpha leaves half the colour: blue 1 * 0.5 + 0 * 0.5 = 0.5. The screen itself
  // stays opaque, hence alpha 1 in the expected values.
  faded->color  = {0, 0, 1, 0.5f};
  Place(SolidSprite(100, 100, {0, 1, 0, 0.5f}), {2, 0, 0});  // alpha in the texture itself
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 200, kCenterY, {1, 0.5f, 0, 1}));
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, {0, 0, 0.5f, 1}));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 200, kCenterY, {0, 0.5f, 0, 1}));
}

TEST_F(SpriteDrawing, AdditiveAddsToWhatIsBelow) {
  MakeCamera(kBackground);
  auto* glow  = Place(SolidSprite(100, 100, {0.2f, 0.2f, 0.2f, 1}), {-1, 0, 0});
  glow->blend = BlendMode::Additive;
  auto* half  = Place(SolidSprite(100, 100, {0.4f, 0.4f, 0.4f, 1}), {1, 0, 0});
  half->blend = BlendMode::Additive;
  // Alpha scales what is added: 0.4 * 0.5 = 0.2, the same amount as the opaque glow adds, so both
  // are expected to give the same colour.
  half->color = {1, 1, 1, 0.5f};
  auto* plain = Place(SolidSprite(100, 100, {0.2f, 0.2f, 0.2f, 1}), {3, 0, 0});
  (void)plain;
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 100, kCenterY, {0.4f, 0.5f, 0.6f, 1}));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 100, kCenterY, {0.4f, 0.5f, 0.6f, 1}));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 300, kCenterY, {0.2f, 0.2f, 0.2f, 1}));  // normal replaces
}

struct MirrorCase {
  const char*  what;
  bool         flipX;
  Vec3         scale;
  Vec3         euler;
  engine::Vec2 pivot;
  // With the origin at column 667, a plain 100-pixel sprite with a central pivot covers 617 to
  // 716, written as 617, 717.
  int          left, right;  // drawn columns, right excluded
  bool         mirrored;
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.what; }

class SpriteMirroring : public RenderFixture, public ::testing::WithParamInterface<MirrorCase> {};

// A 100 x 100 sprite, red on the left, green on the right, at the world origin.
TEST_P(SpriteMirroring, DrawsMirroredWhereItShould) {
  const MirrorCase& c = GetParam();
  MakeCamera();
  auto* r  = Place(SplitSprite(100, 100, kRed, kGreen, c.pivot), {0, 0, 0});
  r->flipX = c.flipX;
  r->transform().SetLocalScale(c.scale);
  r->transform().SetLocalEulerAngles(c.euler);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  int y = kCenterY;
  // The columns just outside fix the width and place; the two probes one pixel inside the edges
  // then tell which colour is on which side.
  EXPECT_TRUE(PixelIs(*frame, c.left - 1, y, kBackground)) << c.what;
  EXPECT_TRUE(PixelIs(*frame, c.right, y, kBackground)) << c.what;
  EXPECT_TRUE(PixelIs(*frame, c.left + 1, y, c.mirrored ? kGreen : kRed)) << c.what;
  EXPECT_TRUE(PixelIs(*frame, c.right - 2, y, c.mirrored ? kRed : kGreen)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteMirroring,
    ::testing::Values(
        MirrorCase{"plain", false, {1, 1, 1}, {}, {0.5f, 0.5f}, 617, 717, false},
        MirrorCase{"flipX", true, {1, 1, 1}, {}, {0.5f, 0.5f}, 617, 717, true},
        MirrorCase{"flipX about a left pivot", true, {1, 1, 1}, {}, {0, 0.5f}, 567, 667, true},
        MirrorCase{"negative scale x", false, {-1, 1, 1}, {}, {0.5f, 0.5f}, 617, 717, true},
        MirrorCase{"flipX and negative scale x cancel", true, {-1, 1, 1}, {}, {0.5f, 0.5f}, 617, 717, false},
        MirrorCase{"turned 180 about y", false, {1, 1, 1}, {0, 180, 0}, {0.5f, 0.5f}, 617, 717, true},
        MirrorCase{"turned 120 about y: mirrored and half as wide", false, {1, 1, 1}, {0, 120, 0}, {0.5f, 0.5f},
                   642, 692, true},
        MirrorCase{"turned 60 about y: half as wide", false, {1, 1, 1}, {0, 60, 0}, {0.5f, 0.5f}, 642, 692,
                   false},
        MirrorCase{"turned 180 in the plane", false, {1, 1, 1}, {0, 0, 180}, {0.5f, 0.5f}, 617, 717, true},
        MirrorCase{"scaled twice as wide", false, {2, 1, 1}, {}, {0.5f, 0.5f}, 567, 767, false}));

TEST_F(SpriteDrawing, TurnAboutYSquashesHorizontallyAboutXVertically) {
  MakeCamera();
  auto* aboutY = Place(SolidSprite(100, 100, kRed), {-2, 0, 0});
  aboutY->transform().SetLocalEulerAngles({0, 60, 0});
  auto* aboutX = Place(SolidSprite(100, 100, kBlue), {2, 0, 0});
  aboutX->transform().SetLocalEulerAngles({60, 0, 0});
  auto* edgeOn = Place(SolidSprite(100, 100, kGreen), {0, 0, 0});
  edgeOn->transform().SetLocalEulerAngles({0, 90, 0});
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_NEAR(CountInRow(*frame, kCenterY, kCenterX - 300, kCenterX - 100, kRed), 50, 1);
  int tall = 0;
  // Counts along a column through the sprite's middle; a pixel that differs just adds nothing, it
  // does not fail the test.
  for (int y = kCenterY - 100; y < kCenterY + 100; ++y) tall += PixelIs(*frame, kCenterX - 200, y, kRed) ? 1 : 0;
  EXPECT_EQ(tall, 100);  // the height is untouched
  EXPECT_EQ(CountInRow(*frame, kCenterY, kCenterX + 100, kCenterX + 300, kBlue), 100);
  int high = 0;
  for (int y = kCenterY - 100; y < kCenterY + 100; ++y) high += PixelIs(*frame, kCenterX + 200, y, kBlue) ? 1 : 0;
  EXPECT_NEAR(high, 50, 1);
  EXPECT_LE(CountInRow(*frame, kCenterY, kCenterX - 60, kCenterX + 60, kGreen), 1);  // edge-on: a line at most
}

TEST_F(SpriteDrawing, TurnsCounterClockwiseAndFollowsItsParent) {
  MakeCamera();
  // 200 x 40, red on the left: turned a quarter counter-clockwise, the green end points up.
  auto* bar = Place(SplitSprite(200, 40, kRed, kGreen), {-3, 0, 0});
  bar->transform().SetLocalEulerAngles({0, 0, 90});

  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetLocalPosition({2, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject* child = GameObject::Create("Child", parent);
  // Scale applies first, then the turn, then the parent's position: (2, 0) becomes (1, 0), then
  // (0, 1), then (2, 1), which is 200 pixels right of the centre and 100 up. The child's own
  // picture is halved to 50 pixels as well.
  child->transform().SetLocalPosition({2, 0, 0});  // a unit above the parent once turned and halved
  child->AddComponent<engine::SpriteRenderer>()->sprite = SolidSprite(100, 100, kBlue);

  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  int x = kCenterX - 300;
  EXPECT_TRUE(PixelIs(*frame, x, kCenterY + 90, kGreen));
  EXPECT_TRUE(PixelIs(*frame, x, kCenterY - 90, kRed));
  EXPECT_TRUE(PixelIs(*frame, x, kCenterY + 102, kBackground));
  EXPECT_TRUE(PixelIs(*frame, x + 25, kCenterY + 50, kBackground));  // 40 wide now
  EXPECT_TRUE(PixelIs(*frame, x + 18, kCenterY + 50, kGreen));

  EXPECT_TRUE(PixelIs(*frame, kCenterX + 200, kCenterY + 100, kBlue));
  EXPECT_NEAR(CountInRow(*frame, kCenterY + 100, kCenterX + 100, kCenterX + 300, kBlue), 50, 1);
}

TEST_F(SpriteDrawing, SkipsHiddenDisabledAndMaskedRenderers) {
  engine::Camera* cam = MakeCamera();
  // Each bit admits one layer; this clears only bit 3, so the sprite moved to layer 4 further down
  // is still drawn.
  cam->cullingMask    = ~(1u << 3);
  auto* masked        = Place(SolidSprite(100, 100, kRed), {-3, 0, 0});
  masked->gameObject().SetLayer(3);
  auto* disabled = Place(SolidSprite(100, 100, kRed), {-1, 0, 0});
  disabled->SetEnabled(false);
  auto* inactive = Place(SolidSprite(100, 100, kRed), {1, 0, 0});
  inactive->gameObject().SetActive(false);
  auto* shown = Place(SolidSprite(100, 100, kRed), {3, 0, 0});
  shown->gameObject().SetLayer(4);
  Place(nullptr, {0, 0, 0});  // no sprite: nothing, and no fault

  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // The sprites stand two units apart and are one wide, so they never touch and the count is 100
  // for each one drawn.
  EXPECT_EQ(CountInRow(*frame, kCenterY, 0, 1334, kRed), 100);
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 300, kCenterY, kRed));

  inactive->gameObject().SetActive(true);
  disabled->SetEnabled(true);
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // Three of the four show now; the one on layer 3 stays masked.
  EXPECT_EQ(CountInRow(*frame, kCenterY, 0, 1334, kRed), 300);
}

TEST_F(SpriteDrawing, CamerasDrawInDepthOrderWithTheirOwnClearAndMask) {
  engine::Camera* back  = MakeCamera(kBackground, 0, "Back");
  engine::Camera* front = MakeCamera(kBlue, 5, "Front");
  front->clearFlags     = engine::Camera::Clear::Nothing;
  // Moving this camera 3 units right shifts what it draws 300 pixels left, so its picture can be
  // told from the back camera's.
  front->transform().SetLocalPosition({3, 0, -10});
  back->cullingMask  = 1u << 0;
  front->cullingMask = 1u << 1;
  Place(SolidSprite(100, 100, kRed), {0, 0, 0});
  auto* onOne = Place(SolidSprite(100, 100, kGreen), {0, 2, 0});
  onOne->gameObject().SetLayer(1);

  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kRed));               // the back camera's view
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 300, kCenterY + 200, kGreen)); // the front one's, offset
  // Where each camera would have drawn the other's sprite had its mask been ignored.
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY + 200, kBackground));
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 300, kCenterY, kBackground));

  front->clearFlags = engine::Camera::Clear::SolidColor;  // now it hides the back camera
  frame             = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kBlue));
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 300, kCenterY + 200, kGreen));

  front->depth = -1;  // depth read each frame: the back camera draws over it
  frame        = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kRed));
  // The back camera's own clear now comes second and wipes the green sprite.
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 300, kCenterY + 200, kBackground));
}

TEST_F(SpriteDrawing, NoCameraDrawsBlack) {
  Place(SolidSprite(100, 100, kRed), {0, 0, 0});
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, Color::Black()));
}

TEST_F(SpriteDrawing, WorldBoundsFollowTheDrawnPicture) {
  auto* r = Place(SolidSprite(200, 100, kRed, {0, 0}), {1, 1, 0});
  EXPECT_EQ(r->worldBounds(), (engine::Rect{1, 1, 2, 1}));
  r->flipX = true;  // mirrored about the pivot
  // The pivot is the left edge at x 1, so the 2-unit width now runs from -1 to 1.
  EXPECT_EQ(r->worldBounds(), (engine::Rect{-1, 1, 2, 1}));
  r->flipX = false;
  r->transform().SetLocalEulerAngles({0, 0, 90});
  engine::Rect b = r->worldBounds();
  // A quarter turn takes (x, y) to (-y, x) about the pivot: 2 x 1 becomes 1 x 2, spanning x 0 to 1
  // and y 1 to 3. The comparison is approximate because the turn goes through floating-point
  // trigonometry.
  EXPECT_NEAR(b.x, 0, 1e-5);
  EXPECT_NEAR(b.y, 1, 1e-5);
  EXPECT_NEAR(b.w, 1, 1e-5);
  EXPECT_NEAR(b.h, 2, 1e-5);
  r->sprite = nullptr;
  EXPECT_EQ(r->worldBounds(), engine::Rect{});
}

// A copy of a drawn object draws on its own, and removing it leaves the original drawn.
TEST_F(SpriteDrawing, CopyOfAnEnabledRendererDrawsAndGoesAlone) {
  MakeCamera();
  engine::SpriteRenderer* original = Place(SolidSprite(100, 100, kRed), {-2, 0, 0});
  engine::GameObject*     copy     = engine::GameObject::Instantiate(original->gameObject());
  copy->transform().SetLocalPosition({2, 0, 0});
  auto frame = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 200, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 200, kCenterY, kRed));
  engine::GameObject::Destroy(copy);
  // A frame passes before the next look, so the copy need not vanish at the very moment of the
  // call.
  Frames(1);
  frame = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 200, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 200, kCenterY, kBackground));
}

}  // namespace
}  // namespace render_test
