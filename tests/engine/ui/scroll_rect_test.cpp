/*
 * Drives a ScrollRect with injected finger gestures and checks where its content ends up, how fast
 * it moves and which clicks get through. Each test calls Build first, then moves the list by
 * finger or by code and reads the result from the content's anchoredPosition. That y is 0 with the
 * list at its top and grows as the content moves up, to the content's height less the view's 300
 * units at the bottom.
 */
#include <cmath>

#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

constexpr Vec2 kCentre{667, 375};

// A 400 x 300 vertical list at the screen's centre: content as wide as the view, its top at
// the view's top, a button across its first 100 units.
class UiScroll : public ui_test::UiFixture {
 protected:
  // Call it before y() or any of the pointers below is used, as they are null until then. The
  // frame at the end runs the new objects once before a test touches them.
  void Build(float contentHeight, ScrollRect::MovementType movement) {
    Canvas* canvas = MakeCanvas();
    Image*  view   = MakeImage(&canvas->gameObject(), "View", {0.5f, 0.5f}, {0, 0}, {400, 300}, render_test::kBlue);
    view->gameObject().AddComponent<RectMask2D>();
    content_            = RectTransform::Create("Content", &view->gameObject());
    // Anchored along the view's top edge with its pivot at its own top, so y starts at 0, and a
    // sizeDelta.x of 0 means the full 400 units of the view.
    content_->anchorMin = {0, 1};
    content_->anchorMax = {1, 1};
    content_->pivot     = {0.5f, 1};
    content_->sizeDelta = {0, contentHeight};
    button_ = MakeButton(&content_->gameObject(), "Item0", {0, 0}, {400, 100}, &clicks_);
    // MakeButton anchors to the parent's centre, which in a 1000-unit list lies 500 units down;
    // this moves the button to the content's top.
    button_->gameObject().GetComponent<RectTransform>()->PlaceAt({0.5f, 1}, {0, 0}, {400, 100});
    scroll_               = view->gameObject().AddComponent<ScrollRect>();
    scroll_->content      = content_;
    scroll_->horizontal   = false;
    scroll_->movementType = movement;
    scroll_->onValueChanged.Subscribe([this](Vec2) { ++changes_; });
    Frames(1);
  }
  float y() const { return content_->anchoredPosition.y; }

  RectTransform* content_ = nullptr;
  Button*        button_  = nullptr;
  ScrollRect*    scroll_  = nullptr;
  int            clicks_ = 0, changes_ = 0;
};

// Over a button inside the list: a tap (or a wobble under the drag threshold) clicks it, a
// drag scrolls the list with the finger and clicks nothing.
TEST_F(UiScroll, ATapClicksTheChildADragScrollsInstead) {
  Build(1000, ScrollRect::MovementType::Clamped);
  scroll_->inertia = false;  // no glide after the release: the finger alone moves it
  // 120 above the centre is inside the button, which spans 50 to 150 above it while y is 0.
  Vec2 onItem = kCentre + Vec2{0, 120};
  Tap(onItem);
  EXPECT_EQ(clicks_, 1);
  // 4 across and 5 up is a travel of about 6.4 units.
  Drag(onItem, onItem + Vec2{4, 5}, 2);
  EXPECT_EQ(clicks_, 2) << "under the drag threshold a press is still a tap";
  EXPECT_FLOAT_EQ(y(), 0);

  Drag(onItem, onItem + Vec2{3, 100}, 5);
  EXPECT_EQ(clicks_, 2) << "a drag cancels the click";
  EXPECT_NEAR(y(), 100, 0.01f) << "the content follows the finger from where it went down";
  EXPECT_GT(changes_, 0);
  EXPECT_FALSE(button_->isPressed());
  // The list can travel 1000 - 300 = 700 units; 100 are used, so 600 remain below.
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 600.0f / 700, 1e-4f) << "1 at the top, 0 at the bottom";
}

TEST_F(UiScroll, AReleasedFlingGlidesOnAndSlowsByTheDecelerationRate) {
  // With 19700 units of travel the glide ends by slowing down, not by reaching the bottom.
  Build(20000, ScrollRect::MovementType::Clamped);
  Vec2 from = kCentre + Vec2{0, -100};
  Drag(from, from + Vec2{0, 200}, 4);  // 50 units a frame
  float v0 = scroll_->velocity().y;
  EXPECT_GT(v0, 1000) << "units per second at the release";
  float atRelease = y();
  Advance(1);
  EXPECT_GT(y(), atRelease + 100) << "it glides after the finger has gone";
  EXPECT_NEAR(scroll_->velocity().y / v0, 0.135f, 0.002f) << "a second keeps decelerationRate of the speed";
  float before = y();
  Advance(10);
  EXPECT_FLOAT_EQ(scroll_->velocity().y, 0) << "and stops";
  float stopped = y();
  Frames(5);
  EXPECT_FLOAT_EQ(y(), stopped);
  EXPECT_GT(stopped, before);

  // A press on the list stops a glide at once.
  Drag(from, from + Vec2{0, 200}, 4);
  // Without a glide under way here, the zero after the press would prove nothing.
  ASSERT_GT(scroll_->velocity().y, 0);
  Press(kCentre + Vec2{0, -140});
  EXPECT_FLOAT_EQ(scroll_->velocity().y, 0);
  Release(kCentre + Vec2{0, -140});
}

TEST_F(UiScroll, ClampedContentNeverLeavesTheView) {
  Build(1000, ScrollRect::MovementType::Clamped);
  Vec2 from = kCentre + Vec2{0, -100};
  Drag(from, from + Vec2{0, -150}, 3);  // pulling down at the top
  EXPECT_FLOAT_EQ(y(), 0);
  // These three drags carry the content 400 of its 700 units, so gliding has to cover the rest.
  Drag(from, from + Vec2{0, 100}, 2);
  Drag(from, from + Vec2{0, 100}, 2);
  Drag(from, from + Vec2{0, 200}, 2);  // a fling towards the end
  Advance(2);
  EXPECT_NEAR(y(), 700, 0.01f) << "the bottom edge stops at the view's bottom";
  EXPECT_FLOAT_EQ(scroll_->velocity().y, 0);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(UiScroll, ElasticContentOvershootsUnderTheFingerAndSpringsBack) {
  Build(1000, ScrollRect::MovementType::Elastic);
  Vec2 from = kCentre + Vec2{0, -100};
  Press(from);
  // From the third step, 160 below the centre, the finger is outside the view, whose edge is at
  // 150; the drag goes on all the same.
  for (int i = 1; i <= 4; ++i) MoveTo(from + Vec2{0, -30.0f * i});
  EXPECT_LT(y(), -10) << "pulled past the top";
  EXPECT_GT(y(), -120) << "but less than the finger moved";
  Release(from + Vec2{0, -120});
  Advance(1);
  EXPECT_NEAR(y(), 0, 0.5f) << "back at the top";
}

TEST_F(UiScroll, NormalizedPositionMovesTheContent) {
  Build(1000, ScrollRect::MovementType::Clamped);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1, 1e-4f);
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 700, 0.01f);
  // y is (1 - position) x 700, so 0.5 gives 350.
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), 350, 0.01f);
  EXPECT_NEAR(scroll_->normalizedPosition().y, 0.5f, 1e-4f);
  Frames(3);
  EXPECT_NEAR(y(), 350, 0.01f) << "holds still";
}

}  // namespace

namespace {

TEST_F(UiScroll, ACopiedScrollViewScrollsItsOwnContent) {
  Build(1000, ScrollRect::MovementType::Clamped);
  // Set before the copy is made, so that the copy too should move by the finger alone, exactly 100
  // units.
  scroll_->inertia = false;
  GameObject* copy = GameObject::Instantiate(scroll_->gameObject(), &content_->canvas()->gameObject());
  copy->GetComponent<RectTransform>()->anchoredPosition = {450, 0};  // beside the original
  auto* other = copy->GetComponent<ScrollRect>();
  // The copy's content must refer to the object inside the copy; if it still named the original's,
  // a drag on one view would scroll the other.
  ASSERT_NE(other->content.Get(), content_);
  EXPECT_TRUE(other->content->gameObject().IsDescendantOf(copy));

  Drag(kCentre + Vec2{450, -100}, kCentre + Vec2{450, 0}, 4);
  EXPECT_NEAR(other->content->anchoredPosition.y, 100, 0.01f);
  EXPECT_FLOAT_EQ(y(), 0) << "the original stayed";
}

}  // namespace
