// The rock flow of "Sums" through real frames and taps: the canon counting rocks into the wagon,
// the check and reset buttons, their interlock, and the tutorial hand of the first sum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/sums/sums_animations.h"
#include "tests/games/sums/sums_fixture.h"

namespace {

using Sums::Controller;
using Sums::SumsAnimations;

// Drives the running game by taps and timed waits, then compares the controller's count with what
// the child sees and hears. Play() comes first because it loads the scene and draws a sum; SetSum
// then swaps in known numbers where the outcome depends on them. Fire() presses the canon and
// waits out the whole shot, so the next tap is accepted. Tests that look inside a shot use Tap()
// with short Advance() steps instead, and their waits add up from the press.
class SumsRocks : public SumsFixture {};

// The sum is left as drawn, so the test checks ranges and agreement between the numbers, the log
// line, the labels and the dots rather than fixed values.
TEST_F(SumsRocks, TheFirstSumIsDrawnWithinTheBoundsAndShownAsDigitsAndDots) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  const Quillory::Operation& op = game->operation;
  EXPECT_GE(op.z, game->minSumValue);
  // The upper bound is exclusive: a sum equal to maxSumValue fails, while one equal to minSumValue
  // passes.
  EXPECT_LT(op.z, game->maxSumValue);
  EXPECT_GE(op.x, game->minSumValue);
  EXPECT_EQ(op.x + op.y, op.z);
  EXPECT_TRUE(Logged("Sums: " + std::to_string(op.x) + " + " + std::to_string(op.y) + " = " + std::to_string(op.z)));
  EXPECT_EQ(Text(game->x_Text), std::to_string(op.x));
  EXPECT_EQ(Text(game->y_Text), std::to_string(op.y));
  EXPECT_EQ(Text(game->z_Text), "");
  EXPECT_EQ(Text(game->accumulatedT), "0");
  // Counts dots by their own active flag, whereas RocksShown also needs the parents to be active.
  auto shown = [](const std::vector<Controller::Object>& dots) {
    int n = 0;
    for (const auto& d : dots) n += d->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(game->xDots), op.x);
  EXPECT_EQ(shown(game->yDots), op.y);
  EXPECT_EQ(RocksShown(*game), 0);
  EXPECT_EQ(game->lifes, game->iterations);
}

// With 8 as the sum, eight presses say one to eight and load eight rocks; the ninth still goes
// in (the wagon holds nine) and sends the hand to the reset button; the tenth only buzzes.
TEST_F(SumsRocks, EightPressesCountToEightTheNinthOvershootsTheTenthOnlyBuzzes) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  SetSum(*game, 6, 2);
  Advance(0.5);  // the hand settles on the canon

  std::vector<std::string> said;
  for (int n = 1; n <= 8; ++n) {
    Tap("Canon");
    EXPECT_EQ(game->accumulatedAnswer, n);
    EXPECT_EQ(Text(game->accumulatedT), std::to_string(n)) << "the count shows at the press";
    // The count rises at the press and the rock appears on landing, so during the third flight the
    // label reads 3 and the wagon shows 2.
    EXPECT_EQ(RocksShown(*game), n - 1) << "the rock is still flying";
    EXPECT_TRUE(game->canonAnimControl->IsInState(SumsAnimations::kFire));
    EXPECT_TRUE(Sounding("sumsCanon"));
    // The two waits bracket the landing: no new rock 0.95 s after the press, one more at 1.05 s.
    Advance(0.95);
    EXPECT_EQ(RocksShown(*game), n - 1);
    Advance(0.1);
    EXPECT_EQ(RocksShown(*game), n) << "landed after canonAddDuration";
    EXPECT_TRUE(game->trainAnimControl->IsInState(SumsAnimations::kAdd));
    EXPECT_TRUE(game->accumulatedDisabled) << "the wagon's bounce still blocks the canon";
    // Completes the 2.05 s of a shot, 1.05 already spent and 1.00 here; a shorter wait would have
    // the next round's tap refused.
    Advance(kShot - 1.05);
    EXPECT_FALSE(game->accumulatedDisabled);
    said.push_back("number" + std::to_string(n));
  }
  // Comparing the whole list catches a number that is skipped, repeated or said out of order.
  EXPECT_EQ(Spoken(), said);
  Advance(0.5);
  EXPECT_NEAR(HandAt(*game).x, CentreOf(game->checkTransform).x, 1);
  EXPECT_NEAR(HandAt(*game).y, CentreOf(game->checkTransform).y, 1);

  Fire();
  EXPECT_EQ(game->accumulatedAnswer, 9);
  EXPECT_EQ(RocksShown(*game), 9);
  EXPECT_EQ(Spoken().back(), "number9");
  EXPECT_NEAR(HandAt(*game).x, CentreOf(game->resetTransform).x, 1);
  EXPECT_NEAR(HandAt(*game).y, CentreOf(game->resetTransform).y, 1);

  Advance(1);  // the last buzz, if any, is over
  Tap("Canon");
  EXPECT_EQ(game->accumulatedAnswer, 9);
  EXPECT_FALSE(game->accumulatedDisabled);
  EXPECT_TRUE(Sounding("wrongAnswer"));
  EXPECT_FALSE(Sounding("sumsCanon")) << "no shot";
  EXPECT_FALSE(game->canonAnimControl->IsInState(SumsAnimations::kFire));
  EXPECT_EQ(Spoken().size(), 9u) << "and no number said";
  // Waits as long as a real shot takes, so a rock wrongly launched by the refused press would have
  // landed before the wagon is counted again.
  Advance(kShot);
  EXPECT_EQ(RocksShown(*game), 9);
}

TEST_F(SumsRocks, TheHandGoesFromCanonToCheckToResetAndBackAndLeavesAfterTheFirstSum) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  SetSum(*game, 4, 1);
  // A handle of the test's own, kept so that the hand's destruction can be seen at the end.
  engine::Handle<Hand> hand = game->hand;
  ASSERT_TRUE(hand);
  auto expectAt = [&](const engine::Handle<engine::RectTransform>& target, const char* what) {
    EXPECT_NEAR(HandAt(*game).x, CentreOf(target).x, 1) << what;
    EXPECT_NEAR(HandAt(*game).y, CentreOf(target).y, 1) << what;
  };
  expectAt(game->canonTransform, "at the start");
  Fire(4);
  expectAt(game->canonTransform, "below the sum");
  Fire();
  expectAt(game->checkTransform, "at the sum");
  Fire();
  expectAt(game->resetTransform, "past the sum");
  Tap("ResetButton");
  // Must outlast the unloading, or the first press of the following Fire(5) would be refused and
  // the load would stop at four.
  Advance(1.1);
  expectAt(game->canonTransform, "after a reset");
  Fire(5);
  expectAt(game->checkTransform, "at the sum again");
  Tap("CheckButton");
  Frames(2);
  EXPECT_FALSE(hand) << "destroyed after the first right check";
}

// The count reaches five at the press itself, so without the interlock an early check would
// already solve the sum. Measured from the fifth press, the checks come at 0.4 s (flying), 1.2 s
// (landed, bouncing) and 2.2 s (past the 2.05 s of a shot), and the last one alone is answered.
TEST_F(SumsRocks, ChecksWhileARockFliesOrTheWagonBouncesDoNothing) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  SetSum(*game, 4, 1);
  auto good = Count(Level::OnAnswerGood);
  auto wrong = Count(Level::OnAnswerWrong);
  Fire(4);
  Tap("CheckButton");
  EXPECT_EQ(*wrong, 1) << "four rocks are not five";
  Tap("Canon");  // the fifth
  Advance(0.4);
  Tap("CheckButton");  // in flight
  Advance(0.8);
  Tap("CheckButton");  // landed, the wagon still bouncing
  EXPECT_EQ(*good, 0);
  // Still the one from the four rocks: a blocked check is ignored, not counted as a wrong answer.
  EXPECT_EQ(*wrong, 1);
  EXPECT_EQ(game->currentLevel, 0);
  Advance(1);
  Tap("CheckButton");
  EXPECT_EQ(*good, 1);
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_EQ(Text(game->z_Text), "5");
  EXPECT_TRUE(game->trainAnimControl->IsInState(SumsAnimations::kGood));
  EXPECT_TRUE(Sounding("sumsTrainGood"));
  EXPECT_EQ(game->lifes, game->iterations - 1);
}

TEST_F(SumsRocks, AWrongCheckKeepsTheSumAndTheRocks) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  SetSum(*game, 5, 2);
  auto wrong = Count(Level::OnAnswerWrong);
  Fire(3);
  Tap("CheckButton");
  EXPECT_EQ(*wrong, 1);
  EXPECT_EQ(game->operation, Quillory::Operation(5, 2, 7));
  EXPECT_EQ(game->accumulatedAnswer, 3);
  EXPECT_EQ(RocksShown(*game), 3);
  // Three rocks kept plus four new ones make 7, so the second check succeeds only if the wrong one
  // left both the load and the sum alone.
  Fire(4);
  Tap("CheckButton");
  EXPECT_EQ(game->currentLevel, 1) << "the sum is still there to finish";
}

TEST_F(SumsRocks, ResetWithNoRockDoesNothing) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  // The sum stays as drawn, since nothing here depends on its value.
  Tap("ResetButton");
  EXPECT_FALSE(game->accumulatedDisabled);
  EXPECT_FALSE(game->trainAnimControl->IsInState(SumsAnimations::kReset));
  EXPECT_FALSE(Sounding("sumsTrainReset"));
  Tap("Canon");
  EXPECT_EQ(game->accumulatedAnswer, 1) << "the canon was never blocked";
}

TEST_F(SumsRocks, ResetTipsTheRocksOutAndEmptiesTheCount) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  SetSum(*game, 4, 2);
  Fire(3);
  Tap("ResetButton");
  // The count and its label drop to zero at the tap, but the canon stays blocked until
  // trainResetDuration has passed.
  EXPECT_EQ(game->accumulatedAnswer, 0);
  EXPECT_EQ(Text(game->accumulatedT), "0");
  EXPECT_TRUE(game->accumulatedDisabled);
  EXPECT_TRUE(game->trainAnimControl->IsInState(SumsAnimations::kReset));
  EXPECT_TRUE(Sounding("sumsTrainReset"));
  Tap("Canon");
  EXPECT_EQ(game->accumulatedAnswer, 0) << "the unloading blocks the canon";
  Advance(game->trainResetDuration + 0.05);
  EXPECT_FALSE(game->accumulatedDisabled);
  EXPECT_EQ(RocksShown(*game), 0);
  // Six is the whole sum, 4 + 2, so a rock left over from before the reset would make the check
  // below wrong.
  Fire(6);
  EXPECT_EQ(RocksShown(*game), 6) << "a fresh load after the reset";
  Tap("CheckButton");
  EXPECT_EQ(game->currentLevel, 1);
}

// A reset is taken while a rock flies: the rock lands nothing, and the old shot's end does not
// free the canon early under a new shot.
TEST_F(SumsRocks, AResetDuringAFlightCancelsThatRock) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  SetSum(*game, 4, 2);
  Fire(2);
  Tap("Canon");
  Advance(0.3);
  Tap("ResetButton");
  EXPECT_EQ(game->accumulatedAnswer, 0);
  Advance(1.0);
  EXPECT_FALSE(game->accumulatedDisabled);
  Tap("Canon");  // a new shot, 1.3 s after the cancelled one
  Advance(0.5);
  EXPECT_TRUE(game->accumulatedDisabled) << "the cancelled shot's timer does not free the canon";
  Advance(0.6);
  // The new shot is 1.1 s old, just past its landing. One rock means that neither the two loaded
  // before the reset nor the cancelled one came back.
  EXPECT_EQ(RocksShown(*game), 1);
  EXPECT_EQ(game->accumulatedAnswer, 1);
}

TEST_F(SumsRocks, TheSuccessDeliversTheLoadAndTheNextSumComesEmpty) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  SetSum(*game, 4, 1);
  Fire(5);
  Tap("CheckButton");
  // The right check leaves the rocks in the wagon; they are gone once trainGoodDuration has
  // passed.
  EXPECT_EQ(RocksShown(*game), 5);
  Tap("ResetButton");
  Tap("Canon");
  EXPECT_EQ(game->accumulatedAnswer, 5) << "nothing changes the load while it is celebrated";
  Advance(game->trainGoodDuration + 0.05);
  EXPECT_EQ(game->accumulatedAnswer, 0);
  EXPECT_EQ(RocksShown(*game), 0);
  EXPECT_EQ(Text(game->z_Text), "");
  EXPECT_EQ(Text(game->accumulatedT), "0");
  EXPECT_FALSE(game->accumulatedDisabled);
  EXPECT_TRUE(Logged("Sums: " + std::to_string(game->operation.x) + " + "));
  // One more shot shows that the canon works again and that the new load starts from an empty
  // wagon.
  Fire();
  EXPECT_EQ(RocksShown(*game), 1);
}

}  // namespace
