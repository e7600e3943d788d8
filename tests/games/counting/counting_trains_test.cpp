// The trains of "Counting" through real frames: what each train brings (its count, the numbers
// on the fields, the passengers in the windows), how it rolls in, stands and rolls out, and the
// tutorial hand of the first train.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "level/hand.h"
#include "tests/games/counting/counting_fixture.h"

namespace {

// The suite adds nothing to the shared fixture. Apart from the screen-size test, which calls
// static functions alone, the tests start with Play(), keep the controller it returns and read the
// live train through TrainX(), Trains() and the log. Times are taken from the controller's own
// fields, so retuning speed or waits does not break them.
class CountingTrains : public CountingFixture {};

TEST_F(CountingTrains, EveryTrainShowsThreeDifferentNumbersOneOfThemTheCountOfItsPassengers) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->answers.size(), 3u);
  std::set<int> counts;
  // The first round checks the train Play() brought. The other 59 call NextTrain() directly, so no
  // frames or answers are needed between them.
  for (int train = 0; train < 60; ++train) {
    if (train > 0) game->NextTrain();
    SCOPED_TRACE("train " + std::to_string(train) + ": " + std::to_string(game->answer) + " passengers");
    EXPECT_GE(game->answer, 1);
    EXPECT_LE(game->answer, 9);
    counts.insert(game->answer);
    const std::set<int> shown(game->answers.begin(), game->answers.end());
    EXPECT_EQ(shown.size(), 3u) << "three different numbers";
    // The set above shows that the three numbers differ, but it would also pass without the right
    // one among them. This count closes that gap.
    EXPECT_EQ(std::count(game->answers.begin(), game->answers.end(), game->answer), 1) << "one of them right";
    // A number is used directly as the index into numberSprites: the number 4 must show
    // numberSprites[4], with no shift by one.
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(game->answerFields[i]->sprite, game->numberSprites[std::size_t(game->answers[i])]) << "field " << i;
    EXPECT_EQ(Seated(), game->answer) << "as many passengers as the right number";
    // Empty windows are skipped and equal pointers collapse in the set. With five passengers of
    // whom two share a sprite it holds four, and the comparison with the answer fails.
    std::set<const engine::Sprite*> people;
    for (auto& w : game->windowFields)
      if (w->sprite) people.insert(w->sprite.get());
    EXPECT_EQ(int(people.size()), game->answer) << "no passenger twice on one train";
    EXPECT_TRUE(Logged("Counting: " + std::to_string(game->answer) + " passengers, answers " +
                       std::to_string(game->answers[0]) + " " + std::to_string(game->answers[1]) + " " +
                       std::to_string(game->answers[2])));
  }
  // The loop has bounded the counts to 1 to 9, so nine distinct values mean that none was left
  // out.
  EXPECT_EQ(counts.size(), 9u) << "every count from 1 to 9 comes up";
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

TEST_F(CountingTrains, AMaxCountTooSmallForThreeDifferentNumbersDealsRepeatsWithAWarningInsteadOfHanging) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  // With 1 and 2 as the possible numbers, three fields must repeat one. Drawing again until all
  // differ would never end. The value is changed after Play(), so it applies from the NextTrain()
  // below.
  game->maxCount = 2;
  game->NextTrain();
  // At least one, not exactly one: the right number may be the repeated one, as in 1, 1, 2.
  EXPECT_TRUE(std::count(game->answers.begin(), game->answers.end(), game->answer) >= 1);
  for (int n : game->answers) EXPECT_TRUE(n == 1 || n == 2) << n;
  EXPECT_TRUE(Logged("Counting: maxCount 2 cannot give 3 fields different numbers; some repeat"));
}

TEST_F(CountingTrains, TheTrainStartsOutOfSightOnTheLeftAtEveryScreenSize) {
  for (engine::Vec2 screen : {engine::Vec2{1334, 750}, engine::Vec2{2048, 1536}, engine::Vec2{2340, 1080}}) {
    // CameraSize is half the visible height, so multiplying by width over height gives half the
    // visible width, in world units.
    const float halfWidth = Counting::CameraSize(screen) * screen.x / screen.y;
    // The start is the train's middle. Adding half its length gives the leading right end, which
    // must still be left of the screen's edge.
    EXPECT_LT(Counting::TrainStart(screen).x + Counting::kTrainHalfLength, -halfWidth) << screen.x << "x" << screen.y;
    EXPECT_GE(Counting::CameraSize(screen) * 2, Counting::kReference.y) << "the reference area fits in height";
    // The small allowance absorbs float rounding when the width fits exactly.
    EXPECT_GE(halfWidth * 2 + 1e-3f, Counting::kReference.x) << "and in width";
  }
}

TEST_F(CountingTrains, UnansweredTheTrainArrivesStandsLeavesAtNormalSpeedAndTheGameWaits) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  const float start = game->trainStartPosition.x;
  EXPECT_LT(start, 0);
  float x0 = TrainX();
  Advance(1);
  EXPECT_NEAR(TrainX() - x0, game->trainSpeed, 0.11f) << "arriving at trainSpeed";
  UntilStanding();
  // The comparison is exact because the loop below takes x equal to 0 as standing. A stop slightly
  // off the middle would end that loop at once, with no frames counted.
  ASSERT_EQ(TrainX(), 0) << "stops exactly in the middle";
  int still = 0;
  // Frames are counted at 60 a second, so a stand of 3 seconds would give about 180. The limit of
  // 600 ends the loop if the train never leaves.
  while (TrainX() == 0 && still < 600) {
    Frames(1);
    ++still;
  }
  EXPECT_NEAR(still / 60.0, game->trainWaitTime, 0.05) << "stands for trainWaitTime";
  x0 = TrainX();
  Advance(0.5);
  EXPECT_NEAR(TrainX() - x0, game->trainSpeed * 0.5f, 0.11f) << "leaves at the same speed";
  Advance(4);
  // The exit mirrors the start around the middle: a train that began at -12 has to reach at least
  // 12.
  EXPECT_GE(TrainX(), -start) << "gone out of sight on the right";
  const float gone   = TrainX();
  const int   trains = Trains();
  Advance(5);
  EXPECT_EQ(TrainX(), gone) << "and waits there";
  EXPECT_EQ(Trains(), trains) << "no new train before an answer";

  Press(RightField());
  // The two checks bracket the pause, 0.1 seconds before its end and 0.1 after. It runs from the
  // answer, since the train is already gone.
  Advance(game->waitTimeBetweenTrains - 0.1);
  EXPECT_EQ(Trains(), trains) << "the pause comes first";
  Advance(0.2);
  EXPECT_EQ(Trains(), trains + 1) << "then the next train";
  EXPECT_LT(TrainX(), 0) << "back on the left";
}

TEST_F(CountingTrains, AnsweredWhileArrivingTheTrainStillStopsThenLeavesAtDoubleSpeed) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Advance(0.5);
  ASSERT_LT(TrainX(), 0);
  Press(RightField());
  float x0 = TrainX();
  Advance(0.5);
  EXPECT_NEAR(TrainX() - x0, game->trainSpeed * 0.5f, 0.11f) << "the arrival keeps its speed";
  UntilStanding();
  ASSERT_EQ(TrainX(), 0);
  Advance(game->trainWaitTime - 0.2);
  EXPECT_EQ(TrainX(), 0) << "and its stop";
  // This passes the end of the stand by 0.1 seconds, so the distance measured next contains no
  // standing time.
  Advance(0.3);
  x0 = TrainX();
  Advance(0.5);
  EXPECT_NEAR(TrainX() - x0, 2 * game->trainSpeed * 0.5f, 0.21f) << "then leaves at double speed";
}

TEST_F(CountingTrains, AnsweredWhileLeavingTheTrainSpeedsUpAtOnce) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  UntilStanding();
  Advance(game->trainWaitTime + 0.2);
  float x0 = TrainX();
  ASSERT_GT(x0, 0) << "leaving";
  Advance(0.25);
  EXPECT_NEAR(TrainX() - x0, game->trainSpeed * 0.25f, 0.11f);
  // A wrong answer hurries the train too. Equal quarter seconds are measured before and after it:
  // at a speed of 4 they would cover 1 and then 2.
  Press(WrongField());
  x0 = TrainX();
  Advance(0.25);
  EXPECT_NEAR(TrainX() - x0, 2 * game->trainSpeed * 0.25f, 0.21f) << "double speed from the answer on";
}

TEST_F(CountingTrains, TheHandPointsAtTheRightFieldForTheFirstTrainOnly) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Hand* hand = game->hand.Get();
  ASSERT_NE(hand, nullptr);
  const int right = RightField();
  for (int i = 0; i < 3; ++i) {
    const engine::Rect field = game->answerFields[std::size_t(i)]->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    // One comparison checks both sides: the hand's point lies inside the right field and outside
    // the other two.
    EXPECT_EQ(field.Contains(hand->position().xy()), i == right) << "field " << i << ", the right one is " << right;
  }
  EXPECT_TRUE(Logged("Counting: hand on field " + std::to_string(right)));

  Press(WrongField());  // the hand goes at the first answer, right or wrong
  Frames(1);
  EXPECT_FALSE(game->hand.Get());
  EXPECT_EQ(engine::GameObject::Find("Hand"), nullptr);
  ASSERT_TRUE(UntilNextTrain());
  EXPECT_FALSE(game->hand.Get());
  int hands = 0;
  // Finding the text at position 0 is a prefix test. The whole log is counted, so the first
  // train's line gives the one expected.
  for (const auto& line : engine::Log::Lines())
    if (line.text.rfind("Counting: hand on field", 0) == 0) ++hands;
  EXPECT_EQ(hands, 1) << "no hand for the second train";
}

}  // namespace
