// What a level's events bring to the screen in the game's own first scene: the red flash of a
// wrong answer and the host's congratulation overlay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/fade.h"
#include "level/congratulations.h"
#include "level/cheer_parts.h"
#include "level/congratulations_builder.h"
#include "tests/level/game_run_fixture.h"

namespace {

// Raises level events in the booted game and checks what they put on the screen. The wrong-answer
// test compares captured frames from before, during and after the flash, so the picture has to be
// at rest before the first capture. The cheer test drives one overlay through several levels in a
// row and reads its animator state, the narration list and the host's rectangle; each round must
// leave the overlay in Idle, because the next one starts by expecting it.
class LevelReactionsTest : public GameRunFixture {
 protected:
  // The next drawn frame's pixels.
  std::shared_ptr<engine::Texture> Capture() {
    std::shared_ptr<engine::Texture> shot;
    bool                             done = false;
    // The request is answered while the next frame is drawn, so the frame below must run before
    // this function returns: the callback writes to its locals by reference. The flag tells a
    // callback that never came from one that brought no texture, and both fail the check.
    engine::Renderer::RequestCapture([&](std::shared_ptr<engine::Texture> t) {
      shot = std::move(t);
      done = true;
    });
    Frames(1);
    EXPECT_TRUE(done && shot);
    return shot;
  }
  static bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
    // Sizes are compared first so that the loops never read outside the smaller texture; after
    // that a single differing raw value is enough to fail.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.GetPixelRaw(x, y) != b.GetPixelRaw(x, y)) return false;
    return true;
  }
};

TEST_F(LevelReactionsTest, WrongAnswerFlashesRedForAboutATenthOfASecondAndLeavesTheScreenAsBefore) {
  Boot();
  TestLevel::Controller* level = PlayLevel();
  ASSERT_NE(level, nullptr);
  Fade* fade = Fade::Instance();
  Frames(45);  // the menu's strip has slid into place
  Capture();   // still pictures are drawn from baked copies from their second drawing on
  auto before = Capture();
  ASSERT_TRUE(before);
  // The centre pixel serves as the reference colour, and the peak is read at the same spot.
  const engine::Color sky = before->GetPixel(before->width() / 2, before->height() / 2);

  level->Answer(false);
  EXPECT_TRUE(Has(Effects(), "wrongAnswer"));
  ASSERT_TRUE(fade->imageAdditive->gameObject().activeSelf());
  Frames(2);
  auto peak = Capture();  // the third frame: at the top of the rise
  engine::Color red = peak->GetPixel(peak->width() / 2, peak->height() / 2);
  EXPECT_GT(red.r, sky.r + 0.2f) << "the screen turns red";
  EXPECT_NEAR(red.g, sky.g, 0.02f) << "added: the other channels stay";

  // Starts at 3 for the two frames above plus the one Capture ran. At 60 frames a second, 0.1 s is
  // 6 frames, inside the accepted 5 to 8; the limit of 30 ends the loop if the flash never
  // switches off.
  int frames = 3;
  while (fade->imageAdditive->gameObject().activeSelf() && frames < 30) {
    Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 5);
  EXPECT_LE(frames, 8) << "about 0.05 s up and 0.05 s down";
  EXPECT_FALSE(fade->imageStandard->gameObject().activeSelf());
  auto after = Capture();
  EXPECT_TRUE(SamePixels(*before, *after)) << "nothing of the flash is left";
}

struct CheerCase {
  const char*  name;
  Level::Train train;
  bool         congrats;
  const char*  state;  // the overlay's state during the cheer
};

// The gap is 40 points: 39 leave the overlay idle and one more starts the cheer. Each case loads
// the level again, so its points are counted from a fresh start, while the overlay from Boot stays
// the same throughout.
TEST_F(LevelReactionsTest, EveryCongratsGapOfPointsBringsTheHostInCheeringAndOutAgain) {
  Boot();
  Congratulations* overlay = Congratulations::Instance();
  ASSERT_TRUE(overlay && overlay->areaAnimControl);
  engine::Animator& area = *overlay->areaAnimControl;
  const CheerCase cases[] = {
      {"Varrow", Level::Train::Varrow, true, "Varrow"},
      {"Pimsy", Level::Train::Pimsy, true, "Pimsy"},
      {"Gandle", Level::Train::Gandle, true, "Gandle"},
      {"congrats off", Level::Train::Pimsy, false, "Idle"},
      {"no such host", static_cast<Level::Train>(7), true, "Idle"},
  };
  for (const CheerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestLevel::Controller* level = PlayLevel({.train = c.train, .congrats = c.congrats});
    ASSERT_NE(level, nullptr);
    // Clears narration left from the level's start, for which PlayLevel supplies an instruction
    // tone, so that the single entry expected below is the cheer's own.
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
    level->AddScore(39);
    Frames(1);
    EXPECT_EQ(area.currentStateName(), "Idle");
    level->AddScore(1);
    EXPECT_EQ(area.currentStateName(), c.state);
    ASSERT_EQ(ManagerSound::NarrationsL.size(), 1u) << "the cheer's narration is spoken in every case";
    EXPECT_NE(ManagerSound::NarrationsL[0]->clip->name().find("congrat1"), std::string::npos);
    // With congrats off or an unknown host the voice still plays but no picture may appear, and
    // half a second is given for a late one to show up.
    if (std::string(c.state) == "Idle") {
      Advance(0.5);
      for (const char* host : Cheer::kHosts) EXPECT_EQ(Active(host), nullptr) << host;
      continue;
    }
    engine::GameObject* host = Active(c.state);
    ASSERT_NE(host, nullptr);
    auto  screenRight = float(width_);
    auto* rect        = host->GetComponent<engine::RectTransform>();
    Frames(1);
    EXPECT_GE(rect->screenRect().x, screenRight - 1) << "enters from past the right edge";
    Advance(1.0);
    EXPECT_LT(rect->screenRect().x + rect->screenRect().w, screenRight) << "on the screen while it cheers";
    EXPECT_GT(rect->screenRect().x, screenRight / 2) << "in the lower right, clear of the game";
    // Together with the second above this adds up to the full cheer, and the extra frame run
    // before it carries the clock just past the end.
    Advance(kCheerDuration - 1.0);
    EXPECT_EQ(area.currentStateName(), "Idle");
    EXPECT_EQ(Active(c.state), nullptr) << "gone again";
  }
}

}  // namespace
