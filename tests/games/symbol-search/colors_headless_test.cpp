// Colors as a child meets it, through the real binary: a fresh start on a French device, the
// splash, the lobby, the menu's Colors button, seven words marked by name from the log (one
// selection from the wrong end, one that slides back, several read backwards), the square growing
// to the whole grid, the finish screen and the way back. The first two completions earn Gandle's
// two symbol-search cards on the menu; the third earns none and offers a replay, which starts the
// game again. The record the runs leave is read back with --print-record; no warning may be
// logged from the game's start to the end of each run.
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
using railbury_run::ScoreEntry;

// What a completion's run does after the last right answer, by completion.
constexpr const char* kCardDue =
    "expect-log \"level_complete Colors\" 3\n"
    "wait 1\n"
    "expect-scene Colors\n"               // the finish screen shows the ticket over the game
    "expect-log \"Train name: Gandle\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";
constexpr const char* kNoCardDue =
    "expect-log \"level_complete Colors\" 3\n"
    "wait 3\n"
    "expect-scene Colors\n"  // no card: the finish screen stays and offers a replay
    "tap-name ReplayButton\n"
    "expect-log \"Colors: puzzle 1, square of 3\" 3\n"  // the game again, from its first puzzle
    "expect-log \"level_start Colors\" 3\n"
    "wait 1\n"
    "expect-scene Colors\n"
    "quit\n";

class ColorsHeadless : public railbury_run::HeadlessGame {
 protected:
  ColorsHeadless()
      : HeadlessGame({"Colors", "games/symbol-search/data/colors_seed7.script", "--lang fr --seed 7", {"Colors: word"},
                      "Crosswords::RegisterScene"}) {}
};

TEST_F(ColorsHeadless, ThreeCompletionsFromTheMenuEarnTwoCardsThenOfferAReplay) {
  RunResult first = Complete(kCardDue, 1);
  ASSERT_EQ(first.code, 0) << Diagnosis(first);
  for (const std::string& w : GameWarnings()) ADD_FAILURE() << "run 1: " << w;
  auto logged = [this](const std::string& text) {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
  };
  EXPECT_EQ(logged("Colors: right word"), 7);
  EXPECT_EQ(logged("Colors: wrong selection"), 1) << "the word from its wrong end";
  EXPECT_EQ(logged("Narration: instructionSymbolSearch"), 1);
  EXPECT_GE(logged("Colors: puzzle 7, square of 6 from 0,0 to 5,5"), 1) << "the square grew to the whole grid";
  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Language", ""), "fr") << "a French device gets the French narration";
  EXPECT_EQ(record.value("Money", 0), 31);
  EXPECT_EQ(record["Items"], nlohmann::json::array({16})) << "Gandle's first symbol-search card";
  EXPECT_EQ(ScoreEntry(record, "Colors").value("counter", 0), 1);
  EXPECT_EQ(ScoreEntry(record, "Colors").value("score", 0), 85) << "seven words of 10 points and three level steps of 5";

  record = ExpectCompleted(Complete(kCardDue, 2), 2, 32, nlohmann::json::array({16, 17}), 2);

  record = ExpectCompleted(Complete(kNoCardDue, 3), 3, 33, nlohmann::json::array({16, 17}), 3);
  EXPECT_EQ(ScoreEntry(record, "Colors").value("score", 0), 85);
}

TEST_F(ColorsHeadless, TheBackKeyAndTheReturnButtonLeadBackToTheMenu) {
  ExpectBackKeyAndReturnButtonLeadToTheMenu();
}

}  // namespace
