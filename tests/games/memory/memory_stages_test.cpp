// "Memory" from its first stage to its end: stages that grow with their camera framings and
// progress, the scores, the end with its ticket and finish screen, repeated pictures when a
// stage has more pairs than pictures, the replay, and the table on screens of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "games/memory/table_layout.h"
#include "level/finish_screen.h"
#include "level/progress_bar.h"
#include "player/manager_money.h"
#include "player/manager_user.h"
#include "tests/games/memory/memory_fixture.h"

namespace {

using FindPairs::Controller;
using FindPairs::TableLayout;

class MemoryStages : public MemoryFixture {
 protected:
  // The share of the progress bar that is filled, from 0 to 1.
  static float Fill(const Controller& game) { return game.bar->contentMask->fillAmount; }
  // Goes through every card the scene owns, not just the ones dealt. The cards a stage leaves out
  // must be inactive for the count to equal the stage's size.
  static int ActiveCards(const Controller& game) {
    int n = 0;
    for (const auto& card : game.cards) n += card->activeSelf() ? 1 : 0;
    return n;
  }
};

// Plays the whole game without a mistake. Each pass of the loop starts on a freshly dealt stage,
// checks the deal, the framing and the bar, clears the stage, and waits just long enough for the
// next deal. What follows the loop belongs to the end of the game.
TEST_F(MemoryStages, StagesGrowWithTheirFramingsAndProgressThenTheEndEarnsATicketAndTheFinishScreen) {
  // The record is loaded before the balance is read, so that the ticket at the end can be checked
  // as a difference of one.
  ManagerUser::DataLoad();
  const int money = ManagerMoney::Money;
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto ends  = Count(Level::OnEnd);
  auto wrong = Count(Level::OnAnswerWrong);
  const std::vector<int> stages = game->levels;
  ASSERT_EQ(stages, (std::vector<int>{4, 6, 8, 12}));
  // k indexes both lists in the loop below, so they must have the same length.
  ASSERT_EQ(game->cameraValues.size(), stages.size());

  for (std::size_t k = 0; k < stages.size(); ++k) {
    SCOPED_TRACE("stage " + std::to_string(k + 1));
    const int n = stages[k];
    EXPECT_EQ(game->currentLevel, int(k) + 1);
    EXPECT_TRUE(Logged("Memory: stage " + std::to_string(k + 1) + " dealt"));
    EXPECT_EQ(ActiveCards(*game), n);
    // ById skips blocked cards, so this also keeps the leftover cards out of the groups counted
    // next.
    for (int p = n; p < int(game->cards.size()); ++p) EXPECT_TRUE(CardAt(p)->blocked) << "card " << p;
    auto groups = ById();
    ASSERT_EQ(int(groups.size()), n / 2) << "the first n/2 pictures";
    for (auto& [id, positions] : groups) {
      EXPECT_EQ(positions.size(), 2u) << "picture " << id;
      // The id is used directly as an index into images, so it is checked before the sprite
      // lookup.
      ASSERT_LT(id, int(game->images.size()));
      for (int p : positions) {
        EXPECT_TRUE(CardAt(p)->hidden);
        EXPECT_EQ(CardAt(p)->front->GetComponent<engine::SpriteRenderer>()->sprite, game->images[std::size_t(id)]);
      }
    }

    // The camera is still moving from the previous framing until zoomOutTime has passed; the extra
    // 0.05 s covers the last frame.
    Advance(game->zoomOutTime + 0.05);
    const Controller::CameraValues& want = game->cameraValues[k];
    EXPECT_NEAR(MainCam()->orthographicSize, want.size, 0.03f * want.size) << "the stage's framing";
    EXPECT_NEAR(MainCam()->transform().position().x, want.position.x, 0.1f);
    EXPECT_NEAR(MainCam()->transform().position().y, want.position.y, 0.1f);
    // The bar shows stages completed, not the one being played: 0, 0.25, 0.5 and 0.75 over the
    // four stages. It reaches 1 only after the end.
    EXPECT_NEAR(Fill(*game), float(k) / float(stages.size()), 0.01f);

    const int before = game->score;
    ClearStage();
    // The score carries on from stage to stage, hence the difference. With 8 cards it is three
    // pairs at pointsPair, then the fourth at pointsPair plus pointsLevel.
    EXPECT_EQ(game->score - before, (n / 2 - 1) * game->pointsPair + game->pointsPair + game->pointsLevel)
        << "the pair that clears the stage earns pointsLevel on top";
    EXPECT_EQ(game->pairsFound, 0);
    EXPECT_EQ(*ends, 0);
    // The next deal comes about a second after the last match. At 0.9 s the old cards must still
    // be out, and the 0.15 s below steps past the change.
    Advance(0.9);
    EXPECT_EQ(ActiveCards(*game), n) << "the cleared stage stays a moment";
    // The last stage has no next deal. Its extra time is spent after the loop, so that OnEnd can
    // be seen to rise from 0 to 1.
    if (k + 1 < stages.size()) Advance(0.15);
  }
  EXPECT_EQ(*wrong, 0);

  Advance(0.2);
  EXPECT_EQ(*ends, 1);
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(ManagerMoney::Money, money + 1);
  std::optional<Score> entry = ManagerUser::GetScoreLevel("Memory");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->counter, 1);
  EXPECT_NE(engine::GameObject::Find("FinishScreen"), nullptr);
  EXPECT_TRUE(Menu::FinishScreen::ret) << "the first completion earns a card";

  Advance(game->finalZoomOutTime);
  EXPECT_NEAR(MainCam()->orthographicSize, game->finalCameraValues.size, 0.03f * game->finalCameraValues.size);
  EXPECT_NEAR(Fill(*game), 1, 0.01f);
  // Called directly, so the check does not depend on a tap getting through to a card behind the
  // finish screen.
  game->FlipCard(0, 0);
  EXPECT_EQ(game->lastFliped, -1) << "no pair check after the end";

  // The menu replaces the game's scene during this wait and the controller goes with it, so game
  // must not be used from here on.
  Advance(2);
  EXPECT_EQ(ManagerScenes::activeScene.value_or(""), "Menu") << "a card is due: back to the menu by itself";
  EXPECT_EQ(*ends, 1);
  // The message is built only when the check fails, so front() is read only from a list that has
  // an entry.
  EXPECT_EQ(Warnings("Memory").size(), 0u) << Warnings("Memory").front();
  EXPECT_EQ(Warnings("games/memory").size(), 0u) << "every picture of the game is there";
}

TEST_F(MemoryStages, MorePairsThanPicturesRepeatIdsAndAnyTwoAlikeMatch) {
  // The scene is changed as it is built, before the controller has started. The first deal
  // therefore already uses the shortened lists, which would be too late to change after Play
  // returns.
  engine::SceneManager::Register("MemoryFew", [](engine::Scene& scene) {
    FindPairs::BuildScene(scene);
    Controller* game = Game();
    // Eight cards make four pairs. With two pictures to share, each id is dealt twice and ends up
    // on four cards.
    game->images.resize(2);
    game->levels = {8};
    game->cameraValues.resize(1);
  });
  Controller* game = Play("MemoryFew");
  ASSERT_NE(game, nullptr);
  auto ends   = Count(Level::OnEnd);
  auto groups = ById();
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0].size(), 4u);
  ASSERT_EQ(groups[1].size(), 4u);

  // Cards dealt as different pairs but showing one picture match all the same.
  for (auto& [id, p] : groups) {
    // Pairs the first position with the fourth and the second with the third, unlike ClearStage,
    // which takes neighbours in the list.
    Reveal(p[0], p[3]);
    Reveal(p[1], p[2]);
  }
  EXPECT_EQ(game->score, 3 * game->pointsPair + game->pointsPair + game->pointsLevel);
  // Passes the pause of about a second that follows a cleared stage. Four pairs found make eight
  // cards, the whole of the only stage.
  Advance(1.1);
  EXPECT_EQ(*ends, 1) << "the stage ends when twice the pairs found reach its card count";
  EXPECT_TRUE(game->gameFinished);
}

TEST_F(MemoryStages, ReplayLoadsTheSceneAgainWithANewDeal) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto groups = ById();
  Reveal(groups[0][0], groups[0][1]);
  // A handle rather than a plain pointer, because it can still be asked after the old controller
  // is gone. Comparing addresses would prove nothing, since the new controller could be given the
  // same one.
  engine::Handle<Controller> old(game);
  game->Restart();
  // As in Play, two frames let the new controller start and deal before its fields are read.
  Frames(2);
  EXPECT_FALSE(old);
  Controller* fresh = Game();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->currentLevel, 1);
  EXPECT_EQ(fresh->score, 0);
  EXPECT_EQ(fresh->pairsFound, 0);
  EXPECT_EQ(ById().size(), 2u);
  for (auto& [id, positions] : ById())
    for (int p : positions) EXPECT_TRUE(CardAt(p)->hidden);
}

// The same scene on screens of other shapes: every stage shows its cards whole, below the
// progress bar, the table fills every view the game moves through, and the finished table pulls
// back behind the finish panel.
struct ScreenCase {
  int w, h;
};

class MemoryScreens : public MemoryFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The size has to be set here: the test framework constructs the fixture before it calls SetUp,
  // and SetUp is where the game boots.
  MemoryScreens() {
    width_  = GetParam().w;
    height_ = GetParam().h;
  }
};

// Apart from the sprites' boxes, this is checked by arithmetic on the framings the controller
// holds for this screen, so no stage has to be played.
TEST_P(MemoryScreens, EveryStageShowsItsCardsBelowTheBarOnATableThatFillsTheView) {
  const engine::Vec2 screen{float(GetParam().w), float(GetParam().h)};
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  const float  band  = TableLayout::TopBandShare(screen);
  const engine::Rect table = SpriteBounds("Table");
  // Shared edges count as covered.
  auto covers = [](engine::Rect outer, engine::Rect inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
  };
  // Boxes that only touch count as apart. One gap along either axis is enough.
  auto apart = [](engine::Rect a, engine::Rect b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  };
  std::vector<engine::Rect> things;  // what stands on the table beside the cards
  // SpriteBounds gives an empty box for a name it cannot find, so a thing that is not in the scene
  // drops out here.
  for (const char* name : {"HostOnTable", "Mug"})
    if (engine::Rect r = SpriteBounds(name); r.w > 0) things.push_back(r);
  float lastSize = 0;
  for (std::size_t k = 0; k < game->levels.size(); ++k) {
    SCOPED_TRACE("stage " + std::to_string(k + 1));
    engine::Rect seen = TableLayout::Visible(game->cameraValues[k], screen);
    // y grows upwards, so shortening the height takes the strip off the top. A view 10 high with a
    // band of 0.2 leaves its lower 8.
    engine::Rect below{seen.x, seen.y, seen.w, seen.h * (1 - band)};  // under the bar's band
    EXPECT_TRUE(covers(below, TableLayout::Bounds(game->levels[k])));
    EXPECT_TRUE(covers(table, seen));
    for (const engine::Rect& thing : things) {
      // A thing may be wholly in view or wholly out of it, but not cut. Wider stages can bring it
      // in later.
      EXPECT_TRUE(covers(seen, thing) || apart(seen, thing)) << "a thing on the table cut by the view's edge";
      // Tested against the 12-card layout at every stage, as these things stay put while the
      // stages grow.
      EXPECT_TRUE(apart(thing, TableLayout::Bounds(12))) << "a thing on the table under the cards";
    }
    EXPECT_GE(game->cameraValues[k].size, lastSize) << "stages never zoom in";
    lastSize = game->cameraValues[k].size;
  }
  EXPECT_TRUE(covers(table, TableLayout::Visible(game->finalCameraValues, screen)));
  EXPECT_TRUE(covers(table, TableLayout::Visible(TableLayout::OpeningFraming(screen), screen)));
  // At the end the finished table pulls back behind the finish panel.
  engine::Rect final = TableLayout::Visible(game->finalCameraValues, screen);
  engine::Rect cards = TableLayout::Bounds(12);
  const float  scale = TableLayout::CanvasScale(screen);
  EXPECT_TRUE(covers(final, cards));
  // Both sides are shares of the screen. The panel's size is in canvas units, so the scale turns
  // it into pixels first: 600 units at scale 1 on a screen 750 high would allow the cards 0.8 of
  // the view's height.
  EXPECT_LE(cards.h / final.h, TableLayout::kFinishPanel.y * scale / screen.y + 1e-4f);
  EXPECT_LE(cards.w / final.w, TableLayout::kFinishPanel.x * scale / screen.x + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MemoryScreens,
                         ::testing::Values(ScreenCase{1334, 750}, ScreenCase{2048, 1536}, ScreenCase{2400, 1080},
                                           ScreenCase{1024, 1024}),
                         [](const auto& info) {
                           // Gives names such as 1334x750. The test framework accepts only
                           // letters, digits and underscores in them.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
