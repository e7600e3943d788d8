// The progress bar: the leapfrogging pattern, the gliding fill, the fill clipping the pattern,
// and the finished bar from the builder.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using Direction = ProgressBar::Direction;

constexpr engine::Color kFill{1, 0, 0, 1};
constexpr engine::Color kStripes{0, 1, 0, 1};

class ProgressBarTest : public render_test::RenderFixture {
 protected:
  // A 400 x 40 bar in the middle of the screen: a plain red fill over a green segment of
  // segmentWidth, on the fill's left edge.
  ProgressBar* MakeBar(float segmentWidth = 400) {
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* root   = engine::RectTransform::Create("Bar", &canvas->gameObject());
    root->PlaceAt({0.5f, 0.5f}, {0, 0}, {400, 40});
    auto* fill = engine::RectTransform::Create("Fill", &root->gameObject());
    fill->StretchToParent();
    auto* mask  = fill->gameObject().AddComponent<engine::Image>();
    mask->type  = engine::Image::Type::Filled;
    fill->gameObject().AddComponent<engine::RectMask2D>();
    auto* content = engine::RectTransform::Create("Content", &fill->gameObject());
    content->StretchToParent();
    auto* segment = engine::RectTransform::Create("Segment", &content->gameObject());
    segment->PlaceAt({0, 0.5f}, {0, 0}, {segmentWidth, 40});
    segment->gameObject().AddComponent<engine::Image>()->sprite = render_test::SolidSprite(8, 8, kStripes);

    auto* bar          = root->gameObject().AddComponent<ProgressBar>();
    bar->color         = kFill;
    bar->contentParent = &content->gameObject();
    bar->barColor      = root->gameObject().AddComponent<engine::Image>();
    bar->contentMask   = mask;
    bar->content       = &segment->gameObject();
    bar->contentRect   = segment;
    return bar;
  }

  static float SegmentX(const ProgressBar& bar, int i) {
    return bar.contentParent->child(std::size_t(i))->GetComponent<engine::RectTransform>()->anchoredPosition.x;
  }
  static float Fill(const ProgressBar& bar) { return bar.contentMask->fillAmount; }
};

TEST_F(ProgressBarTest, StartTintsTheBarAndShowsTheStartLevel) {
  ProgressBar* bar = MakeBar();
  bar->startAt     = 0.4f;
  Frames(1);
  EXPECT_EQ(bar->barColor->color, kFill);
  EXPECT_EQ(bar->contentMask->color, kFill);
  EXPECT_FLOAT_EQ(Fill(*bar), 0.4f);
  EXPECT_EQ(bar->contentParent->childCount(), 2u);  // the segment and its copy
}

TEST_F(ProgressBarTest, PatternMovesFortyUnitsASecondAndTheSegmentsStayEndToEnd) {
  for (Direction d : {Direction::Left, Direction::Right}) {
    SCOPED_TRACE(d == Direction::Left ? "Left" : "Right");
    ProgressBar* bar = MakeBar(200);
    bar->direction   = d;
    Frames(1);
    const float sign = d == Direction::Right ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(bar->speed, 40);
    EXPECT_EQ(bar->speedV, engine::Vec3(sign * 40, 0, 0));
    EXPECT_EQ(bar->startPoint, engine::Vec3(-sign * 200, 0, 0));

    float x0 = SegmentX(*bar, 0);
    Advance(1);
    EXPECT_NEAR(SegmentX(*bar, 0) - x0, sign * 40, 1e-3f);

    // Over more than a cycle the two always cover the strip from 0 to one width, end to end.
    for (int f = 0; f < 420; ++f) {
      Frames(1);
      float lo = std::min(SegmentX(*bar, 0), SegmentX(*bar, 1));
      float hi = std::max(SegmentX(*bar, 0), SegmentX(*bar, 1));
      ASSERT_LE(lo, 1e-3f) << "frame " << f;
      ASSERT_GT(lo, -200 - 1e-3f) << "frame " << f;
      ASSERT_NEAR(hi - lo, 200, 1e-2f) << "frame " << f;
    }
    engine::GameObject::Destroy(bar->gameObject().parent());
    Frames(1);
  }
}

TEST_F(ProgressBarTest, FillGlidesToItsLevel) {
  struct Case {
    const char*            what;
    engine::AnimationCurve curve;
    float                  speedTime;
    double                 after;
    float                  want;
  };
  const auto linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
  for (const Case& c : {Case{"halfway", linear, 0.5f, 0.25, 0.75f}, Case{"full after 0.5 s", linear, 0.5f, 0.5, 1},
                        Case{"the flat default curve jumps", engine::AnimationCurve::Constant(0, 1, 1), 0.5f,
                             1.0 / 60, 1},
                        Case{"no glide time sets it at once", linear, 0, 0, 1}}) {
    SCOPED_TRACE(c.what);
    ProgressBar* bar   = MakeBar();
    bar->startAt       = 0.5f;
    bar->fillCurve     = c.curve;
    bar->fillSpeedTime = c.speedTime;
    Frames(1);
    bar->SetAmount(1);
    Advance(c.after);
    EXPECT_NEAR(Fill(*bar), c.want, 1e-4f);
    engine::GameObject::Destroy(bar->gameObject().parent());
    Frames(1);
  }
}

TEST_F(ProgressBarTest, ALaterFillWinsEveryFrameAndEndsAtItsValue) {
  ProgressBar* bar = MakeBar();
  bar->fillCurve   = engine::AnimationCurve::Linear(0, 0, 1, 1);
  Frames(1);
  bar->SetAmount(1);
  Advance(0.1);                               // the first glide is at 0.2
  bar->StartRoutine(bar->FillRoutine(0.2f));  // started directly, as the piano does
  Advance(0.2);                               // the second holds 0.2; the first alone would read 0.6
  EXPECT_NEAR(Fill(*bar), 0.2f, 1e-4f);
  Advance(1);
  EXPECT_NEAR(Fill(*bar), 0.2f, 1e-4f);

  bar->SetAmount(0.9f);
  Advance(0.1);  // 0.2 + 0.7 * 0.2 = 0.34
  bar->SetAmount(0.5f);
  Advance(0.2);  // the second at 0.4 of its glide from 0.34: 0.404; the first would read 0.62
  EXPECT_NEAR(Fill(*bar), 0.404f, 1e-3f);
  Advance(1);
  EXPECT_NEAR(Fill(*bar), 0.5f, 1e-4f);
}

TEST_F(ProgressBarTest, TheFillClipsThePatternToItsFilledPart) {
  MakeCamera();
  ProgressBar* bar = MakeBar(800);
  bar->startAt     = 0.5f;
  Frames(1);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // The bar spans x 467..867 at y 355..395; half of it is filled.
  EXPECT_TRUE(render_test::PixelIs(*frame, 500, 375, kStripes));
  EXPECT_TRUE(render_test::PixelIs(*frame, 660, 375, kStripes));
  EXPECT_TRUE(render_test::PixelIs(*frame, 675, 375, kFill));  // the bar's own image, tinted
  EXPECT_TRUE(render_test::PixelIs(*frame, 850, 375, kFill));
  EXPECT_TRUE(render_test::PixelIs(*frame, 1000, 375, render_test::kBackground));
}

TEST_F(ProgressBarTest, MissingPartsAreWarningsNotCrashes) {
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  auto* root   = engine::RectTransform::Create("Bare", &canvas->gameObject());
  auto* bar    = root->gameObject().AddComponent<ProgressBar>();
  Frames(1);
  EXPECT_TRUE(Logged("ProgressBar on 'Bare': no contentMask"));
  EXPECT_TRUE(Logged("ProgressBar on 'Bare': no content or contentRect"));
  bar->SetAmount(1);
  Frames(40);
  EXPECT_TRUE(Logged("ProgressBar on 'Bare': no contentMask to fill"));
}

// The builder's bar over a sky background at two levels; with RAILBURY_SHOTS set, saved there.
class ProgressBarLookTest : public render_test::RenderFixture {};

TEST_F(ProgressBarLookTest, FinishedBarShowsItsLevel) {
  MakeCamera({0.56f, 0.83f, 1, 1});
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  ProgressBar* low  = ProgressBarPrefab::Create(canvas->rectTransform(), {0, 120});
  ProgressBar* high = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -120}, ProgressBarPrefab::kSize,
                                                {0.18f, 0.77f, 0.71f, 1});
  low->startAt  = 0.3f;
  high->startAt = 0.8f;
  high->direction = ProgressBar::Direction::Right;
  Frames(30);
  const char* dir = std::getenv("RAILBURY_SHOTS");
  if (dir) engine::Renderer::RequestScreenshot(std::string(dir) + "/progress_bars.png");
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // Along the middle row of each bar: filled on the left of its level, empty on the right.
  // The frame spans x 367..967; the fill 379..955.
  auto differs = [&](int x1, int x2, int y) {
    engine::Color a = frame->GetPixel(x1, y), b = frame->GetPixel(x2, y);
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.3f;
  };
  EXPECT_TRUE(differs(400, 700, 375 + 120));  // 0.3: x 400 filled, 700 not
  EXPECT_TRUE(differs(700, 900, 375 - 120));  // 0.8: x 700 filled, 900 not
  EXPECT_FALSE(differs(700, 930, 375 + 120)) << "the empty part is one plain track";
}

}  // namespace
