// The board's framing: the nearest configured screen shape wins, the earlier one on a tie; on
// each of the three screens the board lies whole between the buttons and the list.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "games/jigsaw/puzzle_camera_fixer.h"
#include "tests/games/jigsaw/puzzle_fixture.h"

namespace {

using Puzzle::CameraValues;
using Puzzle::PuzzleCameraFixer;

// Nearest returns an index into the list, and a later entry must be strictly nearer to win. Ratio
// 1.5 is 0.25 from both 1.25 and 1.75, so index 0 stays; 1.51 is 0.24 from 1.75 and moves to index
// 1. Ratios beyond the ends take the end entry.
TEST(PuzzleCameraChoice, TheNearestRatioWinsAndTheEarlierOneOnEqualDistance) {
  const std::vector<CameraValues> values{{"Tablet", 1.25f, {}, 8}, {"Phone", 1.75f, {}, 6}, {"Long", 2.25f, {}, 5}};
  struct Case {
    float ratio;
    int   chosen;
  };
  for (Case c : {Case{1.0f, 0}, Case{1.5f, 0}, Case{1.51f, 1}, Case{2.0f, 1}, Case{2.01f, 2}, Case{9.0f, 2}})
    EXPECT_EQ(PuzzleCameraFixer::Nearest(values, c.ratio), c.chosen) << c.ratio;
  // An empty list gives -1, which must not be used as an index.
  EXPECT_EQ(PuzzleCameraFixer::Nearest({}, 1.5f), -1);
}

// The configuration is both the name expected in the log and the suffix of the test's name, so it
// must be letters, digits or underscores.
struct Shape {
  int         width, height;
  const char* configuration;
};

class PuzzleScreens : public PuzzleFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  // The size has to be set before the base SetUp, which opens the puzzle and with it the choice of
  // configuration.
  void SetUp() override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    PuzzleFixture::SetUp();
  }
  // Canvas objects know their screen rectangle. A world sprite has two opposite corners projected
  // through the main camera instead. Anything not found gives an empty rectangle, hence the width
  // check on the tray below.
  static engine::Rect ScreenRect(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (auto* rt = object ? object->GetComponent<engine::RectTransform>() : nullptr) return rt->screenRect();
    auto*           sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!sprite || !camera) return {};
    const engine::Rect w = sprite->worldBounds();
    const engine::Vec2 a = camera->WorldToScreenPoint({w.x, w.y, 0}), b = camera->WorldToScreenPoint({w.x + w.w, w.y + w.h, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  // Touching edges count as apart: a box from 0 to 100 and one starting at 100 do not overlap.
  static bool Apart(engine::Rect a, engine::Rect b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  }
};

TEST_P(PuzzleScreens, TheBoardFitsBetweenTheButtonsAndTheList) {
  EXPECT_TRUE(Logged(std::string("Using configuration: ") + GetParam().configuration));
  Play(2);
  const engine::Rect tray = ScreenRect("Tray");
  ASSERT_GT(tray.w, 0);
  EXPECT_GE(tray.x, 0);
  EXPECT_GE(tray.y, 0);
  EXPECT_LE(tray.x + tray.w, float(width_));
  EXPECT_LE(tray.y + tray.h, float(height_));
  for (const char* other : {"ListPanel", "HintButton", "ExitButton"})
    EXPECT_TRUE(Apart(tray, ScreenRect(other))) << other;
  // The larger share counts because the board may be limited by one direction. On 1334 by 750, a
  // height of 500 gives 0.67 and passes whatever the width.
  EXPECT_GT(std::max(tray.w / float(width_), tray.h / float(height_)), 0.6f) << "the board takes most of the screen";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PuzzleScreens,
                         ::testing::Values(Shape{1334, 750, "Phone"}, Shape{2048, 1536, "Tablet"},
                                           Shape{2340, 1080, "LongPhone"}),
                         [](const auto& info) { return std::string(info.param.configuration); });

}  // namespace
