// Whole games of colouring through real frames: three pictures at random (or every one in stored
// order with debug), the bar, the sounds and answers between pictures, the end through the level
// base, and a replay that deals a new order without the hand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "player/manager_user.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "tests/games/colouring/colouring_fixture.h"

namespace {

// Reads the running game from outside: the static helpers look up the current controller, picture
// or sounds afresh, so they stay right when one picture replaces another.
class ColouringGame : public ColouringFixture {
 protected:
  static float Bar() {
    // A missing controller, bar or mask gives -1, outside the 0 to 1 the tests compare with, so
    // the comparison fails instead of crashing.
    Areas::Controller* game = Game();
    engine::Image*     fill = game && game->progressBar ? game->progressBar->contentMask.Get() : nullptr;
    return fill ? fill->fillAmount : -1;
  }
  static std::string PictureName() {
    Areas::Draw* picture = Picture();
    return picture ? picture->gameObject().name() : "";
  }
  static bool Playing(const std::string& clip) {
    for (const std::string& name : Effects())
      if (name.find(clip) != std::string::npos) return true;
    return false;
  }
  // Colours the pictures one after another, noting each picture's name and the bar while it shows.
  void ColourPictures(int n, std::vector<std::string>& names, std::vector<float>& bars) {
    for (int i = 0; i < n; ++i) {
      Advance(1);  // the picture comes in
      names.push_back(PictureName());
      bars.push_back(Bar());
      ColourPicture();
      // Skipped after the last picture, since none follows: with n = 3 it runs twice.
      if (i + 1 < n) NextPictureIn();
    }
  }
};

TEST_F(ColouringGame, AGamePlaysThreeDifferentPicturesThenEndsOnce) {
  engine::Random::Seed(11);
  ASSERT_NE(Play(Areas::kScene), nullptr);
  auto ends  = Count(Level::OnEnd);
  auto goods = Count(Level::OnAnswerGood);
  std::vector<std::string> names;
  std::vector<float>       bars;

  Advance(1);
  // The first picture is played outside the loop so that its sound and the first good answer are
  // checked before the second comes in.
  names.push_back(PictureName());
  bars.push_back(Bar());
  ColourPicture();
  EXPECT_TRUE(Playing("colouring")) << "the finished picture's own sound";
  EXPECT_EQ(*goods, 1);
  for (int i = 1; i < 3; ++i) {
    NextPictureIn();
    Advance(1);
    names.push_back(PictureName());
    bars.push_back(Bar());
    ColourPicture();
  }
  EXPECT_EQ(*goods, 2) << "the last picture raises no good answer";
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u) << names[0] << names[1] << names[2];
  // Each bar was read before its picture was coloured, so entry i stands for i finished pictures
  // of 3: 0, 0.33, 0.67.
  EXPECT_NEAR(bars[0], 0, 0.01);
  EXPECT_NEAR(bars[1], 1 / 3.0f, 0.01);
  EXPECT_NEAR(bars[2], 2 / 3.0f, 0.01);
  EXPECT_EQ(LogLines("Colouring: picture ").size(), 3u);

  // Together with the 0.3 s below, this places the end between 2.9 and 3.2 s after the last
  // colouring.
  Advance(2.9);
  EXPECT_EQ(*ends, 0) << "the last picture stays on show, then leaves";
  Advance(0.3);
  EXPECT_EQ(*ends, 1);
  EXPECT_EQ(Picture(), nullptr) << "it is gone before the end";
  EXPECT_TRUE(Game()->gameFinished);
  Advance(3);
  EXPECT_EQ(*ends, 1);
}

TEST_F(ColouringGame, DebugPlaysEveryPictureInStoredOrder) {
  // Without a scene name Play gives the debug game, which runs through all stored items instead of
  // three.
  Areas::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->iterations, int(game->items.size()));
  std::vector<std::string> names;
  std::vector<float>       bars;
  ColourPictures(game->iterations, names, bars);
  std::vector<std::string> stored;
  for (auto& item : game->items) stored.push_back(item->name());
  EXPECT_EQ(names, stored);
  ASSERT_GE(stored.size(), 8u);
  EXPECT_EQ(stored[0], "train");
}

TEST_F(ColouringGame, ReplayDealsANewOrderWithoutTheHand) {
  engine::Random::Seed(5);
  // Two completions already: no card is due, so the finish screen offers the replay.
  ManagerUser::UserInfo.Scores.emplace_back(Areas::kScene, 0, 2);
  Areas::Controller* game = Play(Areas::kScene);
  ASSERT_NE(game, nullptr);
  // Set after the load but before the first picture is finished, so one picture ends the game
  // while the rest of the deal stays in leftItems.
  game->iterations = 1;
  Advance(1);
  const std::string first = PictureName();
  std::vector<std::string> before;
  for (auto& item : game->leftItems) before.push_back(item->name());
  ColourPicture();
  // The hand must be gone by now, or its absence after the replay would prove nothing about the
  // replay.
  ASSERT_FALSE(game->hand);
  Advance(3.2);
  ASSERT_TRUE(game->gameFinished);

  Advance(2);
  Tap("ReplayButton");
  // The same pointer is read after the tap, which relies on the replay restarting this controller
  // in place.
  EXPECT_FALSE(game->gameFinished);
  EXPECT_EQ(game->currentLevel, 1) << "the first picture of the replay came in";
  std::vector<std::string> after{PictureName()};
  for (auto& item : game->leftItems) after.push_back(item->name());
  // The picture on show is not in leftItems, so it goes back in front to give the full first
  // order.
  before.insert(before.begin(), first);
  EXPECT_EQ(after.size(), before.size()) << "every picture again";
  EXPECT_NE(after, before) << "in a new order";
  Advance(2);
  EXPECT_FALSE(game->hand) << "no hand on a replay";
  EXPECT_EQ(LogLines("Colouring: picture ").size(), 2u);
}

TEST_F(ColouringGame, AGameWithoutPicturesEndsAtOnce) {
  engine::SceneManager::Register("ColouringEmpty", [](engine::Scene& scene) {
    Areas::BuildScene(scene);
    if (Areas::Controller* game = Game()) game->items.clear();
  });
  // Subscribed before the load, unlike in the first test: with no pictures the end may come during
  // Play, and a later subscription would miss it.
  auto ends = Count(Level::OnEnd);
  ASSERT_NE(Play("ColouringEmpty"), nullptr);
  Frames(2);
  EXPECT_EQ(*ends, 1);
}

}  // namespace
