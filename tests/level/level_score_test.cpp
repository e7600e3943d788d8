// Points, congratulations, answers and lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/level_fixture.h"

using Strings = std::vector<std::string>;

// One row of the table below. The rows share one loaded level, so each carries the score and gap
// it starts from.
struct ScoreCase {
  const char*      name;
  int              congratsGap;
  int              score, gap;  // before the first add
  std::vector<int> adds;
  // This differs from wantScore when a loss takes the score below zero: from 3, adding -5 shows
  // handlers -2, and the score then settles at 0.
  std::vector<int> seen;        // the score OnScore handlers see, one per add
  int              wantScore, wantGap, wantCongrats;
};

// Each add moves the score and the gap by the same value, and reaching congratsGap congratulates
// once and sets the gap to 0 without carrying the excess: 45 against 40 leaves 0, not 5. Only the
// score is held at zero, so -5 from a gap of 3 leaves -2.
TEST_F(LevelFixture, AddScoreCountsTheGapAndNeverLeavesTheScoreNegative) {
  const ScoreCase cases[] = {
      {"exactly the gap", 40, 0, 0, {40}, {40}, 40, 0, 1},
      {"one short", 40, 0, 0, {39}, {39}, 39, 39, 0},
      {"one short, then one", 40, 0, 0, {39, 1}, {39, 40}, 40, 0, 1},
      {"past the gap starts again from 0", 40, 0, 0, {45}, {45}, 45, 0, 1},
      {"two gaps in steps", 40, 0, 0, {20, 20, 20, 20}, {20, 40, 60, 80}, 80, 0, 2},
      {"below zero after the event", 40, 3, 3, {-5}, {-2}, 0, -2, 0},
      {"a loss lowers the gap too", 40, 10, 38, {-5, 5}, {5, 10}, 10, 38, 0},
      {"a gap set by the game", 10, 0, 0, {10, 10}, {10, 20}, 20, 0, 2},
  };
  TestLevel::Controller* level = Load();
  ASSERT_NE(level, nullptr);
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written to the running level because starting a level zeroes score and currentGap, which
    // would wipe values given before the load.
    level->congratsGap = c.congratsGap;
    level->score       = c.score;
    level->currentGap  = c.gap;
    ClearRecords();
    for (int value : c.adds) {
      level->AddScore(value);
      Frames(1);
    }
    EXPECT_EQ(scoresSeen_, c.seen);
    EXPECT_EQ(level->score, c.wantScore);
    EXPECT_EQ(level->currentGap, c.wantGap);
    EXPECT_EQ(Count("OnCongrats"), c.wantCongrats);
    // A loss raises OnScore too, so the count matches the number of adds whatever their sign.
    EXPECT_EQ(Count("OnScore"), static_cast<int>(c.adds.size()));
  }
}

TEST_F(LevelFixture, CongratulationFollowsTheScoreEventWithTheGapAlreadyCleared) {
  TestLevel::Controller* level = Load();
  ASSERT_NE(level, nullptr);
  // Starts at -1 so that the 0 expected below also proves that the handler ran.
  int gapSeenByCongrats = -1;
  Subscribe(Level::OnCongrats, [&](Level* l) { gapSeenByCongrats = l->currentGap; });
  ClearRecords();
  level->AddScore(40);
  EXPECT_EQ(Journal(), (Strings{"OnScore", "OnCongrats"}));
  EXPECT_EQ(gapSeenByCongrats, 0);
}

TEST_F(LevelFixture, AnswerRaisesItsEventAndChangesNothing) {
  struct Case {
    bool        good;
    const char* event;
  } cases[] = {{true, "OnAnswerGood"}, {false, "OnAnswerWrong"}};
  TestLevel::Controller* level = Load();
  ASSERT_NE(level, nullptr);
  // A score and gap other than zero let a reset show up as well as an addition; 12 stays short of
  // a congratulation.
  level->AddScore(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    ClearRecords();
    level->Answer(c.good);
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{c.event}));
    EXPECT_EQ(senders_, (std::vector<Level*>{level}));
    EXPECT_EQ(level->score, 12);
    EXPECT_EQ(level->currentGap, 12);
    EXPECT_FALSE(level->gameFinished);
  }
}

// The end depends on the count landing exactly on 0 after a hit. A level that starts with 0 goes
// to -1, -2 and -3, never meets 0 again and so plays on.
TEST_F(LevelFixture, HitEndsTheLevelOnlyWhenItTakesTheLastLife) {
  struct Case {
    const char* name;
    int         lifes, hits;
    int         wantLifes;
    Strings     journal;
  } cases[] = {
      {"two lives, one hit", 2, 1, 1, {"OnHit"}},
      {"two lives, two hits", 2, 2, 0, {"OnHit", "OnHit", "End2", "OnEnd"}},
      {"no lives never ends", 0, 3, -3, {"OnHit", "OnHit", "OnHit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLevel::Setup setup;
    setup.lifes                  = c.lifes;
    TestLevel::Controller* level = Load(setup);
    ASSERT_NE(level, nullptr);
    // Drops the entries made while the level started, leaving only what the hits cause.
    ClearRecords();
    for (int i = 0; i < c.hits; ++i) {
      level->Hit();
      Frames(1);
    }
    EXPECT_EQ(level->lifes, c.wantLifes);
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_EQ(level->gameFinished, c.wantLifes == 0);
  }
}
