/*
 * Draws small UI scenes without a window and checks single pixels, or counts of one colour along a
 * row, in the captured frame. SetUp adds the world camera, each test builds its canvases and
 * images, and CaptureFrame gives the picture to read. At the fixture's 1334 x 750 one canvas unit
 * is one pixel, so expected edges come straight from positions and sizes. Rows count upwards: kCy
 * + 100 is above the centre.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using render_test::CountInRow;
using render_test::kBackground;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::PixelIs;

namespace {

constexpr int kCx = 667, kCy = 375;  // the screen's centre, the canvas's origin

// The colour expected where over is drawn with opacity a on top of under: a of 1 gives over, 0
// gives under. Lerp takes them the other way round.
Color Mix(Color over, Color under, float a) { return Color::Lerp(under, over, a); }

class UiDrawing : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeCamera();
  }
};

TEST_F(UiDrawing, ImagesDrawOverTheWorldChildrenOverParentsLaterSiblingsOnTop) {
  Place(render_test::SolidSprite(400, 400, kGreen), {0, 0, 0});
  Canvas* canvas = MakeCanvas();
  Image*  back   = MakeImage(&canvas->gameObject(), "Back", {0.5f, 0.5f}, {0, 0}, {200, 100}, kRed);
  // Anchor and pivot are both at the parent's left middle, so it spans x -80 to -60 and the pixel
  // at -70 is its centre.
  MakeImage(&back->gameObject(), "Child", {0, 0.5f}, {20, 0}, {20, 20}, kBlue);  // at the left end
  // Spans x 80 to 120, while Back ends at 100; the pixel at 95 is therefore covered by both and
  // shows which is on top.
  MakeImage(&canvas->gameObject(), "Front", {0.5f, 0.5f}, {100, 0}, {40, 40}, Color::White());

  auto frame = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, kCx, kCy, kRed)) << "the UI covers the world sprite";
  EXPECT_TRUE(PixelIs(*frame, kCx, kCy + 100, kGreen)) << "the world shows around it";
  EXPECT_TRUE(PixelIs(*frame, kCx - 70, kCy, kBlue)) << "a child draws over its parent";
  EXPECT_TRUE(PixelIs(*frame, kCx + 95, kCy, Color::White())) << "a later sibling draws over an earlier one";
  // 30 above the centre the row misses Child, which reaches 10 up, and Front, which reaches 20,
  // but still crosses Back, so all 200 of its pixels are red.
  EXPECT_EQ(CountInRow(*frame, kCy + 30, kCx - 150, kCx + 150, kRed), 200);
}

TEST_F(UiDrawing, CanvasesDrawBySortingOrderThenByCreation) {
  Canvas* a = MakeCanvas("A", 1);
  MakeImage(&a->gameObject(), "ImageA", {0.5f, 0.5f}, {0, 0}, {100, 100}, kRed);
  Canvas* b = MakeCanvas("B", 0);  // newer but lower
  MakeImage(&b->gameObject(), "ImageB", {0.5f, 0.5f}, {30, 0}, {100, 100}, kGreen);
  Canvas* c = MakeCanvas("C", 1);  // same order as A, newer: over A
  MakeImage(&c->gameObject(), "ImageC", {0.5f, 0.5f}, {-30, 0}, {100, 100}, kBlue);

  auto frame = CaptureFrame();
  // A spans x -50 to 50, B -20 to 80 and C -80 to 20. So 40 lies in A and B, 75 in B alone, and
  // -10 in all three.
  EXPECT_TRUE(PixelIs(*frame, kCx + 40, kCy, kRed)) << "A over B";
  EXPECT_TRUE(PixelIs(*frame, kCx + 75, kCy, kGreen));
  EXPECT_TRUE(PixelIs(*frame, kCx - 10, kCy, kBlue)) << "C over A";

  // If canvases of equal order were sorted by when they were last enabled, A would now cover C at
  // -10.
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);  // enabled last, still created before C
  frame = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, kCx - 10, kCy, kBlue));
  EXPECT_TRUE(PixelIs(*frame, kCx + 40, kCy, kRed));
}

TEST_F(UiDrawing, FilledImagesShowTheirShareOfThePictureFromTheChosenSide) {
  Canvas* canvas = MakeCanvas();
  Image*  bar    = MakeImage(&canvas->gameObject(), "Bar", {0.5f, 0.5f}, {0, 0}, {200, 40}, Color::White());
  bar->sprite     = render_test::SplitSprite(200, 40, kRed, kGreen);
  bar->type       = Image::Type::Filled;
  bar->fillAmount = 0.25f;

  auto frame = CaptureFrame();
  // A quarter of 200 pixels, all from the red left half of the picture; the other 150 stay empty.
  EXPECT_EQ(CountInRow(*frame, kCy, kCx - 100, kCx + 100, kRed), 50);
  EXPECT_EQ(CountInRow(*frame, kCy, kCx - 100, kCx + 100, kBackground), 150);
  EXPECT_TRUE(PixelIs(*frame, kCx - 99, kCy, kRed)) << "from the left edge";

  bar->fillOrigin = Image::FillOrigin::RightOrTop;
  frame           = CaptureFrame();
  // The last 50 pixels show the texels that belong there. The whole picture squeezed into them
  // would be half red, which the zero count of red below rules out.
  EXPECT_EQ(CountInRow(*frame, kCy, kCx - 100, kCx + 100, kGreen), 50) << "the picture's right quarter, not a squash";
  EXPECT_TRUE(PixelIs(*frame, kCx + 99, kCy, kGreen));
  EXPECT_EQ(CountInRow(*frame, kCy, kCx - 100, kCx + 100, kRed), 0);

  bar->fillMethod = Image::FillMethod::Vertical;
  // The origin is shared by both methods: left as RightOrTop it would fill the upper half here.
  bar->fillOrigin = Image::FillOrigin::LeftOrBottom;
  bar->fillAmount = 0.5f;
  frame           = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, kCx - 50, kCy - 15, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCx - 50, kCy + 15, kBackground)) << "the top half is empty";

  // An amount of 0 must draw nothing, not a thin leftover line.
  bar->fillAmount = 0;
  frame           = CaptureFrame();
  EXPECT_EQ(CountInRow(*frame, kCy - 15, kCx - 100, kCx + 100, kBackground), 200);
}

TEST_F(UiDrawing, RectMaskClipsItsSubtree) {
  Canvas* canvas = MakeCanvas();
  Image*  view   = MakeImage(&canvas->gameObject(), "View", {0.5f, 0.5f}, {0, 0}, {100, 100}, kBlue);
  view->gameObject().AddComponent<RectMask2D>();
  // Spans x -150 to 150, three times the mask's width, so 50 to either side of the centre is all
  // that may show.
  Image* wide  = MakeImage(&view->gameObject(), "Wide", {0.5f, 0.5f}, {0, 0}, {300, 20}, kRed);
  Image* inner = MakeImage(&wide->gameObject(), "Inner", {0, 0.5f}, {0, 0}, {60, 60}, kGreen);  // at x -150
  (void)inner;
  MakeImage(&canvas->gameObject(), "Outside", {0.5f, 0.5f}, {0, 150}, {300, 20}, kRed);

  auto frame = CaptureFrame();
  EXPECT_EQ(CountInRow(*frame, kCy, kCx - 200, kCx + 200, kRed), 100) << "cut at the mask's edges";
  // Inner's centre. It spans x -150 to -90, wholly outside the mask, so neither its green nor
  // Wide's red may appear.
  EXPECT_TRUE(PixelIs(*frame, kCx - 120, kCy, kBackground)) << "a grandchild is clipped too";
  EXPECT_EQ(CountInRow(*frame, kCy + 150, kCx - 200, kCx + 200, kRed), 300) << "a sibling of the mask is not";
  // Above Wide, which reaches only 10 up: the masking object still draws its own image.
  EXPECT_TRUE(PixelIs(*frame, kCx, kCy + 40, kBlue));
}

TEST_F(UiDrawing, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* canvas = MakeCanvas();
  Image*  panel  = MakeImage(&canvas->gameObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {300, 100}, kRed);
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* icon = MakeImage(&panel->gameObject(), "Icon", {0.5f, 0.5f}, {100, 0}, {40, 40}, kGreen);
  icon->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The half opacity is in the image's own colour here, not in a group.
  Image* faint = MakeImage(&panel->gameObject(), "Faint", {0.5f, 0.5f}, {-100, 0}, {40, 40}, {0, 0, 1, 0.5f});

  auto  frame = CaptureFrame();
  // Half red over the background; this is what lies beneath both small images.
  Color under = Mix(kRed, kBackground, 0.5f);
  EXPECT_TRUE(PixelIs(*frame, kCx, kCy, under));
  // Icon's group times Panel's group is 0.25, laid over the already blended panel; two blends in a
  // row get a wider tolerance.
  EXPECT_TRUE(PixelIs(*frame, kCx + 100, kCy, Mix(kGreen, under, 0.25f), 3.5f / 255)) << "0.5 of 0.5";
  EXPECT_TRUE(PixelIs(*frame, kCx - 100, kCy, Mix(kBlue, under, 0.25f), 3.5f / 255)) << "with its own alpha";

  // Zero times anything is zero, so Icon disappears with the panel although its own group stays at
  // 0.5.
  panel->gameObject().GetComponent<CanvasGroup>()->alpha = 0;
  frame = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, kCx, kCy, kBackground));
  EXPECT_TRUE(PixelIs(*frame, kCx + 100, kCy, kBackground));
  (void)faint;
}

// Off the reference size images are scaled (and then baked into plain copies); the picture is
// the same before and after the bake.
TEST_F(UiDrawing, ScaledAndTintedImagesCoverTheirScaledRectangle) {
  // Resize before the canvas is made, because its scale is read straight away below.
  Resize(2048, 1536);
  Canvas* canvas = MakeCanvas();
  float   s      = canvas->currentScale();
  Image*  img    = MakeImage(&canvas->gameObject(), "Tinted", {0.5f, 0.5f}, {0, 0}, {100, 100}, kBlue);
  img->sprite    = render_test::SolidSprite(100, 100, Color::White());
  Image* plain   = MakeImage(&canvas->gameObject(), "Plain", {0.5f, 0.5f}, {200, 0}, {100, 100}, Color::White());
  plain->sprite  = render_test::SolidSprite(100, 100, kRed);

  auto first = CaptureFrame();
  // Another frame between the captures, so that the second can come from the baked copies.
  Frames(1);
  auto later = CaptureFrame();
  int  cx = 1024, cy = 768;
  int  wide = int(std::lround(100 * s));
  for (auto* f : {first.get(), later.get()}) {
    // The sides may fall between two pixels at this scale, hence the allowance of one.
    EXPECT_NEAR(CountInRow(*f, cy, cx - 200, cx + 200, kBlue), wide, 1);
    EXPECT_NEAR(CountInRow(*f, cy, cx + int(150 * s), cx + int(250 * s) + 10, kRed), wide, 1);
  }
  // The widths above allow a pixel of difference; this row has to match exactly. ASSERT leaves the
  // test at the first mismatch instead of reporting hundreds.
  for (int x = cx - 100; x < cx + 400; ++x)
    ASSERT_EQ(first->GetPixelRaw(x, cy), later->GetPixelRaw(x, cy)) << "x " << x;
}

TEST_F(UiDrawing, TurnedMirroredAndAspectKeptImages) {
  Canvas* canvas = MakeCanvas();
  Image*  bar    = MakeImage(&canvas->gameObject(), "Bar", {0.5f, 0.5f}, {-300, 0}, {200, 40}, kRed);
  // The 200 x 40 bar becomes 40 wide and 200 tall: 80 above its centre is now inside, and 60 to
  // the right, inside before, is now outside.
  bar->transform().SetLocalEulerAngles({0, 0, 90});
  Image* mirrored  = MakeImage(&canvas->gameObject(), "Mirrored", {0.5f, 0.5f}, {0, 0}, {100, 40}, Color::White());
  mirrored->sprite = render_test::SplitSprite(100, 40, kRed, kGreen);
  mirrored->transform().SetLocalScale({-1, 1, 1});
  Image* kept          = MakeImage(&canvas->gameObject(), "Kept", {0.5f, 0.5f}, {300, 0}, {200, 200}, Color::White());
  kept->sprite         = render_test::SolidSprite(100, 50, kBlue);
  // A 2:1 picture in a 200 x 200 box keeps the full width and gets a height of 100, so it ends 50
  // above the centre, between the two pixels tested at 45 and 60.
  kept->preserveAspect = true;

  auto frame = CaptureFrame();
  EXPECT_TRUE(PixelIs(*frame, kCx - 300, kCy + 80, kRed)) << "a quarter turn stands the bar up";
  EXPECT_TRUE(PixelIs(*frame, kCx - 300 + 60, kCy, kBackground));
  EXPECT_TRUE(PixelIs(*frame, kCx - 30, kCy, kGreen)) << "mirrored: green on the left";
  EXPECT_TRUE(PixelIs(*frame, kCx + 30, kCy, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCx + 300, kCy + 45, kBlue)) << "200 x 100, centred";
  EXPECT_TRUE(PixelIs(*frame, kCx + 300, kCy + 60, kBackground));
  EXPECT_TRUE(PixelIs(*frame, kCx + 395, kCy, kBlue));
}

TEST_F(UiDrawing, RawImageShowsItsUvRect) {
  Canvas* canvas  = MakeCanvas();
  auto*   raw     = RectTransform::Create("Raw", &canvas->gameObject())->gameObject().AddComponent<RawImage>();
  raw->texture    = render_test::SplitSprite(100, 50, kRed, kGreen)->texture();
  // x and y of the corner, then width and height, as shares of the texture: columns 50 to 100 of
  // 100, drawn one to one on 50 pixels.
  raw->uvRect     = {0.5f, 0, 0.5f, 1};  // the green half only
  raw->rectTransform().sizeDelta = {50, 50};
  auto frame = CaptureFrame();
  EXPECT_EQ(CountInRow(*frame, kCy, kCx - 50, kCx + 50, kGreen), 50);
  EXPECT_EQ(CountInRow(*frame, kCy, kCx - 50, kCx + 50, kRed), 0);
}

}  // namespace
