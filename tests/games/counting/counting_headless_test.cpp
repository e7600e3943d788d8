// Counting as a child meets it, through the real binary: a fresh start on a French device, the
// splash, the lobby, the menu's Counting button, six trains answered from the log (one wrong,
// one while the train is still arriving, one after it has gone), the finish screen and the way
// back. The first two completions earn Gandle's two counting cards on the menu; the third earns
// none and offers a replay, which starts the game again. The record the runs leave is read back
// with --print-record; no warning may be logged from the game's start to the end of each run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/headless_game.h"

namespace fs = std::filesystem;

namespace {

using railbury_run::RunResult;

// What a completion's run does after the last right answer, by completion.
constexpr const char* kCardDue =
    "expect-log \"level_complete Counting\" 3\n"
    "wait 1\n"
    "expect-scene Counting\n"               // the finish screen shows the ticket over the game
    "expect-log \"Train name: Gandle\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";
constexpr const char* kNoCardDue =
    "expect-log \"level_complete Counting\" 3\n"
    "wait 3\n"
    "expect-scene Counting\n"  // no card: the finish screen stays and offers a replay
    "tap-name ReplayButton\n"
    "expect-log \"__ Restart2 stub! __\" 1\n"
    "expect-log \"passengers, answers\" 3\n"  // the game again, from its first train
    "expect-log \"level_start Counting\" 3\n"
    "wait 1\n"
    "expect-scene Counting\n"
    "quit\n";

class CountingHeadless : public railbury_run::HeadlessGame {
 protected:
  CountingHeadless()
      : HeadlessGame({"Counting", "games/counting/data/counting_seed7.script", "--lang fr --seed 7",
                      {"passengers, answers"}, "Counting::RegisterScene"}) {}
  static nlohmann::json Entry(const nlohmann::json& record, const std::string& game) {
    return railbury_run::ScoreEntry(record, game);
  }
};

TEST_F(CountingHeadless, ThreeCompletionsFromTheMenuEarnTwoCardsThenOfferAReplay) {
  RunResult first = Complete(kCardDue, 1);
  ASSERT_EQ(first.code, 0) << Diagnosis(first);
  for (const std::string& w : GameWarnings()) ADD_FAILURE() << "run 1: " << w;
  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Language", ""), "fr") << "a French device gets the French narration";
  EXPECT_EQ(record.value("Money", 0), 31);
  EXPECT_EQ(record["Items"], nlohmann::json::array({10})) << "Gandle's first counting card";
  EXPECT_EQ(Entry(record, "Counting").value("counter", 0), 1);
  EXPECT_EQ(Entry(record, "Counting").value("score", 0), 50) << "five right answers of 10 points";

  record = ExpectCompleted(Complete(kCardDue, 2), 2, 32, nlohmann::json::array({10, 11}), 2);

  record = ExpectCompleted(Complete(kNoCardDue, 3), 3, 33, nlohmann::json::array({10, 11}), 3);
  EXPECT_EQ(Entry(record, "Counting").value("score", 0), 50);
}

TEST_F(CountingHeadless, TheBackKeyAndTheReturnButtonLeadBackToTheMenu) {
  ExpectBackKeyAndReturnButtonLeadToTheMenu();
}

}  // namespace
