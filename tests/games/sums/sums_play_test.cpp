// "Sums" from the first sum to the finish screen: the number buttons, a game of four sums solved
// both ways, the end through the level base, and the replay in place.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/sums/number.h"
#include "games/sums/sums_animations.h"
#include "level/finish_screen.h"
#include "level/progress_bar.h"
#include "player/manager_money.h"
#include "player/manager_user.h"
#include "tests/games/sums/sums_fixture.h"

namespace {

using Sums::Controller;

class SumsPlay : public SumsFixture {
 protected:
  static std::string Digit(int n) {
    engine::GameObject* tile = Active("Number" + std::to_string(n));
    auto* label = tile ? tile->GetComponentInChildren<engine::Text>() : nullptr;
    return label ? label->text : "<none>";
  }
  static float Fill(const Controller& game) { return game.bar->contentMask->fillAmount; }
  // Solves the current sum with the canon and the check button.
  void LoadAndCheck(Controller& game) {
    Fire(game.operation.z);
    Tap("CheckButton");
  }
};

TEST_F(SumsPlay, EachNumberButtonTakesItsValueFromItsPlaceAndShowsIt) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(Digit(n), std::to_string(n));
    EXPECT_EQ(Active("Number" + std::to_string(n))->GetComponent<Sums::Number>()->value, n);
  }
}

TEST_F(SumsPlay, AWrongNumberKeepsTheSumARightOneSolvesItOnceAndBlocksTheButtonsUntilTheNext) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  SetSum(*game, 4, 3);
  auto good  = Count(Level::OnAnswerGood);
  auto wrong = Count(Level::OnAnswerWrong);
  engine::Handle<Hand> hand = game->hand;

  Tap("Number6");
  EXPECT_EQ(*wrong, 1);
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_EQ(Text(game->z_Text), "");

  Fire(2);  // a partial load goes with the celebration
  Tap("Number7");
  EXPECT_EQ(*good, 1);
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_EQ(game->score, 1);
  EXPECT_EQ(game->lifes, game->iterations - 1);
  EXPECT_EQ(Text(game->z_Text), "7");
  EXPECT_EQ(Spoken().back(), "number7");
  EXPECT_TRUE(game->trainAnimControl->IsInState(Sums::SumsAnimations::kGood));
  Frames(1);
  EXPECT_FALSE(hand) << "the first solved sum takes the hand away, whichever way";

  Tap("Number7");  // within the second: no second answer
  Tap("Number2");
  Tap("CheckButton");
  Tap("Canon");
  EXPECT_EQ(*good, 1);
  EXPECT_EQ(*wrong, 1);
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_EQ(game->score, 1);

  Advance(game->numberGoodDuration + 0.05);
  EXPECT_EQ(game->accumulatedAnswer, 0);
  EXPECT_EQ(RocksShown(*game), 0);
  EXPECT_EQ(Text(game->z_Text), "");
  Tap("Number" + std::to_string(game->operation.z));
  EXPECT_EQ(*good, 2) << "the buttons answer the next sum";
}

// Four sums, solved with rocks, with a reset, after a wrong check and with a button, end the
// level once with the bar full: the ticket, the completion, the finish screen and the card.
TEST_F(SumsPlay, FourSolvedSumsEndTheLevelWithTheBarFull) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  const int money = ManagerMoney::Money;
  auto      ends  = Count(Level::OnEnd);
  auto      good  = Count(Level::OnAnswerGood);
  auto      wrong = Count(Level::OnAnswerWrong);

  LoadAndCheck(*game);
  Advance(game->trainGoodDuration + 0.1);
  EXPECT_NEAR(Fill(*game), 0.25f, 0.01f);

  Fire(game->operation.z + 1);
  Tap("ResetButton");
  Advance(game->trainResetDuration + 0.05);
  LoadAndCheck(*game);
  Advance(game->trainGoodDuration + 0.1);

  Fire(1);
  Tap("CheckButton");  // wrong: one rock is never a sum here
  Fire(game->operation.z - 1);
  Tap("CheckButton");
  Advance(game->trainGoodDuration + 0.1);
  EXPECT_EQ(*ends, 0);
  EXPECT_NEAR(Fill(*game), 0.75f, 0.01f);

  Tap("Number" + std::to_string(game->operation.z));
  Frames(1);
  EXPECT_EQ(*good, 4);
  EXPECT_EQ(*wrong, 1);
  EXPECT_EQ(*ends, 1);
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(game->lifes, 0);
  Advance(1);
  EXPECT_NEAR(Fill(*game), 1, 0.01f);
  EXPECT_EQ(ManagerMoney::Money, money + 1);
  std::optional<Score> entry = ManagerUser::GetScoreLevel("Sums");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->counter, 1);
  EXPECT_NE(engine::GameObject::Find("FinishScreen"), nullptr);
  EXPECT_TRUE(Menu::FinishScreen::ret) << "the first completion earns a card";

  Tap("Canon");
  Tap("Number" + std::to_string(game->operation.z));
  EXPECT_EQ(*good, 4) << "nothing counts behind the finish screen";
  Advance(2.5);
  EXPECT_EQ(ManagerScenes::activeScene.value_or(""), "Menu") << "a card is due: back to the menu by itself";
  EXPECT_EQ(*ends, 1);
  std::vector<std::string> warnings = Warnings();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SumsPlay, ReplayInPlaceStartsAFreshGame) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  LoadAndCheck(*game);
  Advance(game->trainGoodDuration + 0.1);
  Fire(2);
  game->Restart();
  Frames(1);
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_EQ(game->lifes, game->iterations);
  EXPECT_EQ(game->accumulatedAnswer, 0);
  EXPECT_EQ(RocksShown(*game), 0);
  EXPECT_FALSE(game->accumulatedDisabled);
  Advance(1);
  EXPECT_NEAR(Fill(*game), 0, 0.01f);
  LoadAndCheck(*game);
  EXPECT_EQ(game->currentLevel, 1);
}

}  // namespace
