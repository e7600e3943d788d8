/*
 * Draws labels through a real camera and canvas and checks two things: how often a label's picture
 * is set again, and what ink reaches the captured frame. MakeLabel builds a label under the
 * fixture's canvas, or under a given parent, and CaptureFrame runs the drawing that brings its
 * picture up to date. After that, renderCount, renderedPixelSize and Rebuild tell how the text was
 * set, while Inked counts changed pixels in the frame. Expected sizes are multiplied by the
 * canvas's current scale, because labels are measured in canvas units and pictures in pixels.
 */
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using render_test::kBackground;

namespace {

constexpr Color kInk{0.9f, 0.2f, 0.1f, 1};

class UiText : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeCamera();
    canvas_ = MakeCanvas();
  }
  Text* MakeLabel(const std::string& text, Vec2 position, Vec2 size, float fontSize = 32,
                  GameObject* parent = nullptr) {
    RectTransform* rt = RectTransform::Create("Label", parent ? parent : &canvas_->gameObject());
    rt->PlaceAt({0.5f, 0.5f}, position, size);
    Text* t     = rt->gameObject().AddComponent<Text>();
    t->text     = text;
    t->fontSize = fontSize;
    t->color    = kInk;
    return t;
  }
  // Pixels of the frame inside r that differ from the background.
  static int Inked(const Texture& frame, Rect r) {
    int n = 0;
    // The edges are cut to whole pixels and the right and bottom ones are left out, so rectangles
    // placed side by side on whole pixels do not count a pixel twice.
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
      for (int x = int(r.x); x < int(r.x + r.w); ++x) n += render_test::PixelIs(frame, x, y, kBackground) ? 0 : 1;
    return n;
  }
  Canvas* canvas_ = nullptr;
};

TEST_F(UiText, ThePictureIsSetAgainOnlyWhenWhatItShowsChanges) {
  Text* label = MakeLabel("Hello", {0, 0}, {300, 60});
  CaptureFrame();
  EXPECT_EQ(label->renderCount(), 1);

  // Moving, fading and scaling change how the finished picture is placed on screen and not what is
  // in it, so the count has to stay at 1 through both captures.
  label->rectTransform().anchoredPosition = {50, 20};  // moved
  label->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;  // faded
  label->transform().SetLocalScale({1.2f, 1.2f, 1});  // pulsing
  CaptureFrame();
  CaptureFrame();
  EXPECT_EQ(label->renderCount(), 1);

  struct Change {
    const char*              what;
    std::function<void()>    apply;
  };
  // The changes pile up on the same label, each applied on top of those before it, so each step
  // must differ from the state left by the last one to count as a change.
  const Change changes[] = {
      {"text", [&] { label->text = "Hello!"; }},
      {"colour", [&] { label->color = {0.1f, 0.2f, 0.9f, 1}; }},
      {"font size", [&] { label->fontSize = 24; }},
      {"box", [&] { label->rectTransform().sizeDelta = {400, 60}; }},
      {"bold", [&] { label->bold = true; }},
      {"screen", [&] { Resize(2048, 1536); }},
  };
  int expected = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    CaptureFrame();
    EXPECT_EQ(label->renderCount(), ++expected);
    CaptureFrame();
    EXPECT_EQ(label->renderCount(), expected) << "and kept after that";
  }
  // The first change in the table already left the text at "Hello!", so this assignment brings no
  // new value and must cost no new picture.
  label->text = "Hello!";  // the same again
  CaptureFrame();
  EXPECT_EQ(label->renderCount(), expected);
}

// Sized in canvas units, set at the screen's pixel size: crisp, not a stretched small picture.
TEST_F(UiText, TextIsSetAtTheRealPixelSize) {
  Resize(2048, 1536);
  Text* label = MakeLabel("Tickets", {0, 0}, {300, 60}, 40);
  auto  frame = CaptureFrame();
  float s     = canvas_->currentScale();
  EXPECT_EQ(label->renderedPixelSize(), int(std::lround(40 * s)));
  // The picture covers the whole box and not just the letters, so its size is the box's 300 by 60
  // units times the scale, rounded to pixels.
  const std::shared_ptr<Texture>& t = label->Rebuild();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), int(std::lround(300 * s)));
  EXPECT_EQ(t->height(), int(std::lround(60 * s)));
  Rect box = label->rectTransform().screenRect();
  EXPECT_GT(Inked(*frame, box), 200);
  // The strip looked at begins two pixels past the right edge, which leaves room for a box that
  // ends on a fraction of a pixel.
  EXPECT_EQ(Inked(*frame, {box.x + box.w + 2, box.y, 100, box.h}), 0) << "nothing spills out of the box";
}

TEST_F(UiText, CyrillicAndPolishLabelsDrawInk) {
  Text* polish   = MakeLabel("Zażółć gęślą jaźń", {0, 100}, {600, 60});
  Text* cyrillic = MakeLabel("Съешь же ещё этих мягких булок", {0, -100}, {600, 60});
  Text* empty    = MakeLabel("", {0, 250}, {600, 60});
  auto  frame    = CaptureFrame();
  EXPECT_GT(Inked(*frame, polish->rectTransform().screenRect()), 300);
  EXPECT_GT(Inked(*frame, cyrillic->rectTransform().screenRect()), 300);
  EXPECT_EQ(Inked(*frame, empty->rectTransform().screenRect()), 0);
  EXPECT_EQ(empty->renderCount(), 0) << "nothing to set";
}

TEST_F(UiText, BestFitShrinksLongTextIntoItsBox) {
  Text* label    = MakeLabel("A rather long label that will not fit at this size", {0, 0}, {200, 40}, 40);
  label->bestFit = true;
  label->minFontSize = 8;
  CaptureFrame();
  EXPECT_LT(label->renderedPixelSize(), 40);
  EXPECT_GE(label->renderedPixelSize(), 8);
}

// A row that sizes its children gives each label its text's width.
TEST_F(UiText, ARowSizesItsLabelsByTheirText) {
  RectTransform* row = RectTransform::Create("Row", &canvas_->gameObject());
  row->sizeDelta     = {1000, 60};
  auto* layout                  = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  layout->childControlWidth     = true;
  layout->childForceExpandWidth = false;
  layout->spacing               = 10;
  // The width of 10 given here is a placeholder: the row controls its children's widths, and a
  // result above 15 shows that it was replaced.
  Text* shortLabel = MakeLabel("Hi", {}, {10, 40}, 32, &row->gameObject());
  Text* longLabel  = MakeLabel("Hello there, friends", {}, {10, 40}, 32, &row->gameObject());
  Canvas::ForceUpdateCanvases();
  float a = shortLabel->rectTransform().size().x, b = longLabel->rectTransform().size().x;
  EXPECT_GT(a, 15);
  EXPECT_GT(b, 4 * a);
  // The second label starts where the first one ends plus the spacing of 10. Sizes in canvas units
  // are added to screen positions here, so the sum relies on a canvas scale of 1.
  EXPECT_NEAR(longLabel->rectTransform().screenRect().x, shortLabel->rectTransform().screenRect().x + a + 10, 0.5f);
}

}  // namespace
