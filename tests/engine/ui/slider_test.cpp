/*
 * Checks how a Slider turns a finger's position into a value, and when it reports that value.
 * SetUp builds the track and its knob and records both events in order, values_ for changes and
 * released_ for lifts, so a test can compare whole histories. A position x from the centre stands
 * for (x + 200) / 400 of the range.
 */
#include <vector>

#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

constexpr Vec2 kCentre{667, 375};

// A 400-unit track across the screen's centre, values 0 to 2, with a handle.
class UiSlider : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Canvas* canvas = MakeCanvas();
    Image*  track  = MakeImage(&canvas->gameObject(), "Track", {0.5f, 0.5f}, {0, 0}, {400, 60});
    handle_        = MakeImage(&track->gameObject(), "Knob", {0.5f, 0.5f}, {0, 0}, {60, 60});
    slider_           = track->gameObject().AddComponent<Slider>();
    slider_->maxValue = 2;
    slider_->handleRect = &handle_->rectTransform();
    slider_->onValueChanged.Subscribe([this](float v) { values_.push_back(v); });
    slider_->onReleased.Subscribe([this](float v) { released_.push_back(v); });
    Frames(1);
  }
  Image*             handle_ = nullptr;
  Slider*            slider_ = nullptr;
  // One entry for each onValueChanged call, so a missing or extra notification shows as a wrong
  // length.
  std::vector<float> values_;
  std::vector<float> released_;
};

TEST_F(UiSlider, APressSetsTheValueFromWhereItLandsAndADragFollowsTheFinger) {
  Press(kCentre + Vec2{-200, 0});
  EXPECT_FLOAT_EQ(slider_->value(), 0);
  EXPECT_TRUE(values_.empty()) << "the value did not change";
  // (100 + 200) / 400 of a range of 2 is 1.5; the 10 units upwards do not count.
  MoveTo(kCentre + Vec2{100, 10});
  MoveTo(kCentre + Vec2{900, 0});
  EXPECT_TRUE(released_.empty()) << "still held";
  Release(kCentre + Vec2{900, 0});
  EXPECT_EQ(released_, (std::vector<float>{2})) << "the lift, off the track, tells the value it left";
  ASSERT_EQ(values_.size(), 2u);
  EXPECT_FLOAT_EQ(values_[0], 1.5f);
  EXPECT_FLOAT_EQ(values_[1], 2) << "clamped at the right edge";
  Frames(1);
  EXPECT_TRUE(ui_test::Near(handle_->rectTransform().screenCenter(), kCentre + Vec2{200, 0}))
      << "the handle stands at the value";
}

TEST_F(UiSlider, WholeNumbersSnapAndCodeSetsClampedValues) {
  slider_->wholeNumbers = true;
  // (60 + 200) / 400 x 2 = 1.3, which rounds to 1.
  Tap(kCentre + Vec2{60, 0});  // 1.3
  EXPECT_FLOAT_EQ(slider_->value(), 1);
  slider_->SetValue(7);
  EXPECT_FLOAT_EQ(slider_->value(), 2);
  // Changes the value silently, so values_ ends with the clamped 2 and has no 0.
  slider_->SetValueWithoutNotify(0);
  EXPECT_EQ(values_, (std::vector<float>{1, 2}));
  slider_->interactable = false;
  // At the right end a slider that reacted would jump to 2.
  Tap(kCentre + Vec2{200, 0});
  EXPECT_FLOAT_EQ(slider_->value(), 0) << "a slider that does not react keeps its value";
  EXPECT_EQ(released_, (std::vector<float>{1})) << "only the tap it took";
}

}  // namespace
