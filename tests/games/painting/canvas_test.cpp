// The canvas under the finger: strokes, the UI in the way, leaving the canvas, stamps, the
// eraser, and what reaches the screen.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "games/painting/tool_buttons.h"
#include "tests/games/painting/paint_fixture.h"

namespace {

using engine::RectInt;
using engine::Vec2;

// Pixels are compared for exact equality, so IsPaint holds only where the brush laid its colour at
// full weight; a half-blended edge pixel is neither paint nor clean.
class PaintCanvas : public PaintFixture {
 protected:
  // The brush colour is read at each call, so a stroke must be checked before another colour is
  // chosen.
  std::uint32_t Paint() const { return engine::Texture::ToArgb(controller_->paper->brushColor); }
  bool          IsPaint(int x, int y) { return canvas().GetPixelRaw(x, y) == Paint(); }
  // Clean means that all four bytes are zero: a transparent pixel that still holds some colour is
  // not clean.
  bool          IsClean(int x, int y) { return canvas().GetPixelRaw(x, y) == 0; }
  // A horizontal stroke in steps of `step` pixels.
  void Line(Vec2 from, float to, float step = 25) {
    // The line must have to >= from.x, since Stroke reads the first point of the list, and a
    // positive step, or the loop never ends. The last point can fall short of the end: from 0 to
    // 60 in steps of 25 stops at 50.
    std::vector<Vec2> points;
    for (float x = from.x; x <= to; x += step) points.push_back({x, from.y});
    Stroke(points);
  }
};

TEST_F(PaintCanvas, AStrokePaintsAConnectedLineInTheColour) {
  EXPECT_EQ(Painted(), 0);
  Stroke({{400, 400}, {450, 400}, {500, 400}});
  // The pointer steps are 50 pixels apart and the samples 5, so separate imprints with gaps
  // between them would fail here.
  for (int x = 400; x <= 500; x += 5) EXPECT_TRUE(IsPaint(x, 400)) << x;
  EXPECT_TRUE(IsClean(450, 430)) << "the starting brush is 16 pixels wide";
  EXPECT_TRUE(IsClean(520, 400));
}

TEST_F(PaintCanvas, APressThatStartsOnTheInterfacePaintsNothingUntilReleased) {
  engine::Color before = paper().brushColor;
  Press(At("Color2"));
  Move({600, 400});
  Move({700, 400});
  Release({700, 400});
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(paper().brushColor, before) << "a press that moved off the colour is no tap";
  Stroke({{600, 300}, {700, 300}});  // the next press paints again
  EXPECT_TRUE(IsPaint(650, 300));
}

TEST_F(PaintCanvas, AStrokeOverTheInterfaceGoesOnStraightFromItsLastCanvasPoint) {
  Press({300, 200});
  Move({300, 60});  // over the bottom tray
  Move({600, 200});
  Release({600, 200});
  // The last canvas point before the tray and the first one after it are 300 pixels apart, so this
  // row is filled only if the two are joined.
  for (int x = 300; x <= 600; x += 10) EXPECT_TRUE(IsPaint(x, 200)) << x;
  EXPECT_TRUE(IsClean(300, 150)) << "nothing towards the tray";
}

TEST_F(PaintCanvas, LeavingTheCanvasBreaksTheStrokeAndComingBackStartsANewLine) {
  Press({300, 300});
  Move({-40, 300});  // off the screen: no canvas under it
  Move({300, 500});
  Move({400, 500});
  Release({400, 500});
  EXPECT_TRUE(IsPaint(300, 300));
  EXPECT_TRUE(IsClean(250, 300)) << "no line towards the exit";
  // This is the midpoint between the press at (300, 300) and the re-entry at (300, 500), where a
  // joined line would pass.
  EXPECT_TRUE(IsClean(300, 400)) << "no line from the exit to the re-entry";
  EXPECT_TRUE(IsPaint(350, 500));
}

TEST_F(PaintCanvas, APressThatStartsOffTheCanvasPaintsNothingUntilReleased) {
  Press({-40, 300});
  Move({300, 300});
  Move({400, 300});
  Release({400, 300});
  EXPECT_EQ(Painted(), 0);
  // A stroke that starts the very frame after a release is a stroke of its own.
  Stroke({{300, 500}, {400, 500}});
  Stroke({{300, 300}, {400, 300}});
  EXPECT_TRUE(IsPaint(350, 500));
  EXPECT_TRUE(IsPaint(350, 300));
}

TEST_F(PaintCanvas, APreviousPointAtTheCornerCountsAsNone) {
  auto* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto world = [cam](float x, float y) { return cam->ScreenToWorldPoint({x, y}).xy(); };
  // A pattern of one cell with weight 1 colours a single pixel per imprint, so the counts below
  // measure exactly where the imprints fell.
  Paint::Pattern dot(1, 1);
  dot(0, 0)          = 1;
  paper().drawPattern = dot;

  // Zero in both coordinates is the mark for no previous point, although it is also a real canvas
  // position.
  paper().previous_drag_position = {0, 0};
  paper().ChangeColourAtPoint(world(40, 20));
  EXPECT_EQ(Painted(), 1) << "one imprint, no line from the corner";
  EXPECT_EQ(paper().previous_drag_position, (Vec2{40, 20}));
  paper().ChangeColourAtPoint(world(44, 20));
  // Both ends belong to the line: x = 40, 41, 42, 43 and 44 make five pixels, and the equal total
  // below shows that none lie elsewhere.
  EXPECT_EQ(PaintedIn({40, 20, 5, 1}), 5) << "a line from the last point";
  EXPECT_EQ(Painted(), 5);
}

// Each pixel goes from its colour towards the brush's by its weight (clamped to 1), stored as
// bytes; cells off the canvas are skipped. Checked on a noisy canvas against that rule itself.
TEST_F(PaintCanvas, AnImprintBlendsEachPixelTowardsTheColourByItsWeight) {
  // A fixed seed gives the same noise and the same weights on every run, so a failure can be
  // repeated. The unsigned product wraps on overflow, which the language defines.
  std::uint32_t seed = 7;
  auto          next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) canvas().SetPixelRaw(x, y, next());
  auto before = canvas().Copy();
  Paint::Pattern pattern(12, 12);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) {
      // The top byte is used because the low bits of such a generator repeat after short periods.
      // Rolls of 0 to 59 give no weight, up to 139 full weight, up to 159 a weight above the
      // clamp, and the rest a fraction: 200 % 97 = 6 gives 6/97, about 0.06.
      std::uint32_t roll = next() >> 24;
      pattern(r, c)      = roll < 60 ? 0 : roll < 140 ? 1.0f : roll < 160 ? 1.5f : float(roll % 97) / 97;
    }
  paper().drawPattern = pattern;
  // Each channel is a whole number of 255ths, so a pixel at full weight has an exact byte value to
  // reach.
  paper().brushColor  = {51.0f / 255, 153.0f / 255, 1, 204.0f / 255};
  paper().cur_colors  = canvas().pixels();
  for (bool half : {false, true}) {
    // The second round blends over the result of the first, so the expected values need a fresh
    // copy of the canvas each time.
    auto start = canvas().Copy();
    paper().MarkPixelsToColour({3.7f, 8.2f}, half);  // left = 3 - 6: half the pattern off the canvas
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // The centre is cut to (3, 8) and half the pattern's size is 6, so its first column falls
        // at x = -3 and its first row at y = 2. Pixel (0, 2) therefore takes pattern(0, 3), and
        // columns 0 to 2 have no pixel.
        int           i = x - (3 - 6), j = y - (8 - 6);
        engine::Color want = start->GetPixel(x, y);
        if (i >= 0 && i < 12 && j >= 0 && j < 12) {
          // Halving comes before the clamp: a weight of 1.5 becomes 0.75 in the half round, but 1
          // in the full one.
          float w = std::min(pattern(j, i) * (half ? 0.5f : 1.0f), 1.0f);
          if (w > 0) want = engine::Color::Lerp(want, paper().brushColor, w);
        }
        engine::Color got = canvas().GetPixel(x, y);
        // One byte step of difference is allowed per channel, as a blended value may be rounded or
        // cut when it is stored; the extra 0.01 absorbs float error.
        ASSERT_TRUE(std::fabs(got.r - want.r) <= 1.01f / 255 && std::fabs(got.g - want.g) <= 1.01f / 255 &&
                    std::fabs(got.b - want.b) <= 1.01f / 255 && std::fabs(got.a - want.a) <= 1.01f / 255)
            << x << "," << y << (half ? " half" : "");
      }
  }
  int changed = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) changed += canvas().GetPixelRaw(x, y) != before->GetPixelRaw(x, y);
  // The pattern covers 9 x 12 = 108 canvas pixels, some with no weight, so the bound stays well
  // below that.
  EXPECT_GT(changed, 40) << "the imprints changed the canvas";
}

TEST_F(PaintCanvas, AStampPrintsOncePerPressAtItsOwnSizeInTheColour) {
  Tap("Color8");
  Tap("Stamp0");
  ASSERT_TRUE(paper().UsingStamp);
  auto* stamp = engine::GameObject::Find("Stamp0")->GetComponent<Paint::StampButton>();
  ASSERT_TRUE(stamp->subText);
  int shape = 0;
  // The shift binds tighter than the comparison, so this counts the stamp's pixels whose alpha
  // byte is not zero.
  for (int y = 0; y < stamp->subText->height(); ++y)
    for (int x = 0; x < stamp->subText->width(); ++x) shape += stamp->subText->GetPixelRaw(x, y) >> 24 != 0;

  Press({600, 400});
  Move({700, 450});
  Move({800, 450});
  Release({800, 450});
  RectInt box{600 - stamp->subText->width() / 2, 400 - stamp->subText->height() / 2, stamp->subText->width(),
              stamp->subText->height()};
  EXPECT_EQ(Painted(), shape) << "one imprint of the stamp's shape";
  // The same count in the box as on the whole canvas means that the two moves printed nothing
  // outside it.
  EXPECT_EQ(PaintedIn(box), shape);
  EXPECT_TRUE(IsPaint(600, 400)) << "the shape's opaque middle is the colour itself";

  Press({300, 300});
  Release({300, 300});
  // Twice the shape also requires the two imprints not to overlap, so the second press is far from
  // the first.
  EXPECT_EQ(Painted(), 2 * shape);
}

TEST_F(PaintCanvas, TheEraserClearsADiscAlongTheStrokeToTransparent) {
  Tap("Brush3");  // the marker: a band 48 pixels high
  Line({300, 400}, 800);
  ASSERT_TRUE(IsPaint(550, 423));
  Tap("Eraser");
  ASSERT_TRUE(paper().UsingEraser);
  const int radius = controller().eraserSize / 2;
  ASSERT_EQ(paper().eraserSize, controller().eraserSize);
  // The steps of 25 from 400 land on 550 and on 700, so the cases below measure the disc from true
  // stroke points.
  Line({400, 400}, 700);

  struct Case {
    int  x, y;
    bool erased;
  };
  // The edge at exactly the radius is erased and the pixel above it is not, which needs the radius
  // to stay inside the marker's band. Past the stroke's two ends the check leaves one more pixel
  // of slack.
  for (const Case& c : {Case{550, 400, true}, Case{550, 400 + radius, true}, Case{550, 400 - radius, true},
                        Case{550, 400 + radius + 1, false}, Case{700 + radius, 400, true},
                        Case{700 + radius + 2, 400, false}, Case{400 - radius - 2, 400, false}}) {
    if (c.erased) EXPECT_TRUE(IsClean(c.x, c.y)) << c.x << "," << c.y;
    else EXPECT_FALSE(IsClean(c.x, c.y)) << c.x << "," << c.y;
  }
}

// Only the changed rectangles are uploaded; the screen must show what a whole upload shows.
TEST_F(PaintCanvas, WhatIsUploadedIsWhatAWholeUploadShows) {
  engine::Renderer::SetDrawEveryFrame(true);  // the canvas is on the screen while it changes
  Frames(1);
  Tap("Brush1");
  Stroke({{300, 300}, {420, 360}, {560, 300}, {700, 420}});
  Tap("Brush2");
  Tap("Color6");
  Stroke({{300, 500}, {500, 520}, {800, 480}});
  Tap("Eraser");
  Stroke({{320, 300}, {520, 500}});
  Advance(1);  // the buttons' looks settle

  auto shown = [this] {
    std::shared_ptr<engine::Texture> frame;
    // The callback writes to a local by reference, so the capture has to arrive during the one
    // frame run below, before the lambda returns.
    engine::Renderer::RequestCapture([&](std::shared_ptr<engine::Texture> t) { frame = std::move(t); });
    Frames(1);
    return frame;
  };
  auto partial = shown();
  auto* renderer   = paper().gameObject().GetComponent<engine::SpriteRenderer>();
  // The partial frame must be captured before this swap. The copy is a new texture with no earlier
  // upload to build on, so all of it has to be sent.
  renderer->sprite = engine::Sprite::CreateWhole(canvas().Copy());
  auto whole = shown();
  ASSERT_TRUE(partial && whole);
  int differ = 0;
  for (int y = 0; y < whole->height(); ++y)
    for (int x = 0; x < whole->width(); ++x) differ += partial->GetPixelRaw(x, y) != whole->GetPixelRaw(x, y);
  EXPECT_EQ(differ, 0);
  // The switch is static and outlives this scene, so it is put back for the tests that follow.
  engine::Renderer::SetDrawEveryFrame(false);
}

}  // namespace
