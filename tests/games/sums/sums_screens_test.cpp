// "Sums" on screens of three shapes: every pressable piece is on the screen, at least 90
// reference pixels a side, and clear of the others, of the board and of the drop-down's button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "tests/games/sums/sums_fixture.h"

namespace {

// Runs one layout test at each screen size, comparing the screen boxes of named objects. The size
// goes into the fixture before the game boots, and the boxes are read after a forced canvas
// update.
struct ScreenCase {
  int w, h;
};

class SumsScreens : public SumsFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    width_  = GetParam().w;
    height_ = GetParam().h;
    SumsFixture::SetUp();
  }
  // An object that is not found gives an empty box, which the width check in the test reports as
  // missing.
  static engine::Rect Box(const std::string& name) {
    engine::GameObject* object = Active(name);
    auto* rt = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->screenRect() : engine::Rect{};
  }
  // Strict comparisons, so boxes that merely share an edge do not overlap.
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
};

TEST_P(SumsScreens, PressablePiecesAreWholeLargeAndApart) {
  ASSERT_NE(Play(), nullptr);
  Frames(1);
  engine::Canvas::ForceUpdateCanvases();
  // The smaller of the two ratios to 1334 x 750: at 2048 x 1536 that is 1.535, not 2.048, so 90
  // reference pixels become about 138.
  const float scale = float(height_) / 750 < float(width_) / 1334 ? float(height_) / 750 : float(width_) / 1334;
  std::vector<std::string> names{"Canon", "CheckButton", "ResetButton"};
  for (int n = 0; n < 10; ++n) names.push_back("Number" + std::to_string(n));
  std::vector<std::string> all = names;
  all.push_back("Board");
  all.push_back("ReturnButton");  // the drop-down's button in a game

  for (const std::string& name : all) EXPECT_GT(Box(name).w, 0) << name << " is missing";
  for (const std::string& name : names) {
    engine::Rect r = Box(name);
    EXPECT_GE(r.w, 90 * scale - 0.5f) << name;
    EXPECT_GE(r.h, 90 * scale - 0.5f) << name;
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.w, float(width_)) << name;
    EXPECT_LE(r.y + r.h, float(height_)) << name;
  }
  // The list of all pieces begins with the same names in the same order, so starting at i + 1
  // tests each pair once and skips a piece against itself.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(Overlap(Box(names[i]), Box(all[j]))) << names[i] << " and " << all[j];
}

INSTANTIATE_TEST_SUITE_P(Sizes, SumsScreens, ::testing::Values(ScreenCase{1334, 750}, ScreenCase{2048, 1536}, ScreenCase{2340, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
