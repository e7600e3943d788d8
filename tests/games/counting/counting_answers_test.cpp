// Answering in "Counting" through real frames and taps: what a right and a wrong answer do and
// say, a second press on the same train, and the end of the level at the last right answer.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "level/progress_bar.h"
#include "tests/games/counting/counting_fixture.h"

namespace {

// Reads the bar and buttons of the running game. The train, the fields and the event counts come
// from the base fixture, and the tests wait for the train to stand before pressing.
class CountingAnswers : public CountingFixture {
 protected:
  static float BarFill() {
    Counting::Controller* game = Game();
    ProgressBar*          bar  = game ? game->progressBar.Get() : nullptr;
    engine::Image*        mask = bar ? bar->contentMask.Get() : nullptr;
    // A missing game, bar or mask gives -1, which matches neither an empty bar nor a part-filled
    // one.
    return mask ? mask->fillAmount : -1;
  }
  // True needs every button on, so false tells that at least one is off, not that all are.
  static bool Interactable() {
    for (auto& b : Game()->answerButtons)
      if (!b->interactable) return false;
    return true;
  }
};

TEST_F(CountingAnswers, ARightAnswerSaysTheNumberTwiceScoresAndFillsTheBar) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto good = Count(Level::OnAnswerGood);
  auto hits = Count(Level::OnHit);
  UntilStanding();
  const std::string number = "number" + std::to_string(game->answer);
  Press(RightField());
  // Read straight after the press, while both repeats are still playing or queued; a leftover
  // instruction would make the list longer.
  EXPECT_EQ(Narrations(), (std::vector<std::string>{number, number})) << "said at once over the instruction, then again";
  EXPECT_TRUE(Has(Effects(), "goodAnswer"));
  EXPECT_TRUE(Logged("Correct answer!"));
  EXPECT_EQ(game->score, game->correctAnswerPoints);
  EXPECT_EQ(*good, 1);
  EXPECT_EQ(*hits, 1);
  EXPECT_EQ(game->current, 1);
  EXPECT_FALSE(Interactable());
  Advance(1);
  // The right answer has already taken one from lifes, so adding 1 restores the starting count:
  // from 5, lifes is 4 and the bar shows 1/5.
  EXPECT_NEAR(BarFill(), 1.0f / float(game->lifes + 1), 1e-4f) << "one of the lifes right answers";
}

TEST_F(CountingAnswers, AWrongAnswerSaysItsNumberOnceAndCostsOnlyTheTrain) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto wrong = Count(Level::OnAnswerWrong);
  const int lifes = game->lifes;
  UntilStanding();
  const int field = WrongField();
  Press(field);
  EXPECT_EQ(Narrations(), (std::vector<std::string>{"number" + std::to_string(game->answers[std::size_t(field)])}));
  EXPECT_TRUE(Has(Effects(), "wrongAnswer"));
  EXPECT_TRUE(Logged("Wrong answer!"));
  EXPECT_EQ(*wrong, 1);
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(game->lifes, lifes);
  EXPECT_EQ(game->current, 0);
  Advance(1);
  EXPECT_EQ(BarFill(), 0) << "the bar does not move";
  ASSERT_TRUE(UntilNextTrain());
  EXPECT_TRUE(Interactable()) << "the next train opens the buttons again";
}

TEST_F(CountingAnswers, ASecondPressOnTheSameTrainIsIgnored) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto good  = Count(Level::OnAnswerGood);
  auto wrong = Count(Level::OnAnswerWrong);
  UntilStanding();
  // Both fields are looked up before the first press, so all the presses aim at the answers of the
  // same train.
  const int right = RightField(), other = WrongField();
  Press(right);
  Press(right);
  Press(other);
  game->Answer(other);  // even past the switched-off buttons
  EXPECT_EQ(*good, 1);
  EXPECT_EQ(*wrong, 0);
  EXPECT_EQ(game->score, game->correctAnswerPoints);
  EXPECT_EQ(game->current, 1);
  EXPECT_EQ(Narrations().size(), 2u) << "nothing more is said";
}

TEST_F(CountingAnswers, TheLevelEndsAtTheLifesthRightAnswerAndNoFurtherTrainComes) {
  // Two earlier completions: no card is due, so the finish screen stays over the game.
  ManagerUser::ScoreLevel(1, Counting::kScene);
  ManagerUser::ScoreLevel(1, Counting::kScene);
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto ends = Count(Level::OnEnd);
  // Copied at the start because the game counts its own lifes down to 0, while the loop and the
  // fractions below need the full 5.
  const int lifes = game->lifes;
  ASSERT_EQ(lifes, 5);
  for (int right = 0; right < lifes; ++right) {
    SCOPED_TRACE("right answer " + std::to_string(right + 1));
    // Two answers are right by now, so current must still be 2 after the wrong one; the pass then
    // goes on to the third right answer and 3/5 of the bar.
    if (right == 2) {  // a wrong answer between: the bar and the lives stay
      UntilStanding();
      Press(WrongField());
      ASSERT_TRUE(UntilNextTrain());
      EXPECT_EQ(game->current, 2);
    }
    UntilStanding();
    Press(RightField());
    Advance(1);
    EXPECT_NEAR(BarFill(), float(right + 1) / float(lifes), 1e-4f);
    EXPECT_EQ(*ends, right + 1 == lifes ? 1 : 0);
    // No train follows the last right answer, so waiting for one would time out and fail the
    // assertion.
    if (right + 1 < lifes) {
      ASSERT_TRUE(UntilNextTrain());
    }
  }
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(game->lifes, 0);
  EXPECT_EQ(game->score, lifes * game->correctAnswerPoints);
  for (const std::string& effect : Effects()) EXPECT_EQ(effect.find("train"), std::string::npos) << "the train is silenced";

  const int trains = Trains();
  // As long as UntilNextTrain waits by default, so a late train would show in the count.
  Advance(15);
  EXPECT_EQ(Trains(), trains) << "no further train";
  // The run ends at or beyond the mirror image of the start position across x = 0, where trains
  // stand.
  EXPECT_GE(TrainX(), -game->trainStartPosition.x) << "the last one finished its run";
  EXPECT_TRUE(Active("ReplayButton")) << "under the finish screen, which offers a replay";
  EXPECT_EQ(*ends, 1);
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

}  // namespace
