// The race as a child meets it, through the real binary: a fresh start on a German device, the
// splash, the lobby, the menu's Racing button, a race won by answering from the log (one wrong
// answer first, which does not start the race), the finish screen and Varrow's card on the menu;
// the second win earns his second card, the third none but a replay. The back key and the
// return button leave a race for the menu. A race answered once and then left alone is lost: the
// lose screen, the trumpet and the voice, then the race starts over. The record the runs leave
// is read back with --print-record; no warning may be logged from the game's start to the end
// of each run.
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

// After the win: the finish screen over the race, then the menu by itself with the card.
constexpr const char* kCardDue =
    "expect-log \"level_complete Racing\" 3\n"
    "wait 1\n"
    "expect-scene Racing\n"
    "expect-log \"Train name: Varrow\" 5\n"
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";

// From a fresh start to the race's first right answer. The first question of seed 7 is face 7
// on Answer0 (see racing_seed7.script).
constexpr const char* kFirstRightAnswer =
    "expect-log \"Splash: to the lobby\" 12\n"
    "wait 0.8\n"
    "tap-name PlayButton\n"
    "expect-log \"Menu post start\" 2\n"
    "wait 1\n"
    "tap-name Racing\n"
    "expect-log \"Racing: face 7, right answer 0\" 12\n"
    "expect-log \"level_start Racing\" 1\n"
    "wait 1\n"
    "tap-name Answer0\n"
    "expect-log \"Correct answer\" 1\n";

// The third win earns no card: the finish screen stays and its replay starts the race again.
constexpr const char* kNoCardDue =
    "expect-log \"level_complete Racing\" 3\n"
    "wait 3\n"
    "expect-scene Racing\n"
    "tap-name ReplayButton\n"
    "expect-log \"__ Restart2 stub! __\" 1\n"
    "expect-log \"Racing: face\" 3\n"
    "expect-log \"level_start Racing\" 3\n"
    "wait 1\n"
    "expect-name Answer0\n"
    "quit\n";

class RacingHeadless : public railbury_run::HeadlessGame {
 protected:
  RacingHeadless()
      : HeadlessGame({"Racing", "games/racing/data/racing_seed7.script", "--lang de --seed 7", {"Racing: face"},
                      "Racing::RegisterScene"}) {}
  static nlohmann::json Entry(const nlohmann::json& record, const std::string& game) {
    return railbury_run::ScoreEntry(record, game);
  }
};

TEST_F(RacingHeadless, TwoWonRacesFromTheMenuEarnVarrowsTwoRacingCards) {
  RunResult first = RunScript(Played() + kCardDue, "win1");
  ASSERT_EQ(first.code, 0) << Diagnosis(first);
  for (const std::string& w : GameWarnings()) ADD_FAILURE() << "run 1: " << w;
  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Language", ""), "de");
  EXPECT_EQ(record.value("Money", 0), 31);
  EXPECT_EQ(record["Items"], nlohmann::json::array({22})) << "Varrow's first racing card";
  EXPECT_EQ(Entry(record, "Racing").value("counter", 0), 1);
  EXPECT_EQ(Entry(record, "Racing").value("score", 0), 190) << "nineteen right answers of 10 points";

  record = ExpectCompleted(RunScript(Played() + kCardDue, "win2"), 2, 32, nlohmann::json::array({22, 23}), 2);

  record = ExpectCompleted(RunScript(Played() + kNoCardDue, "win3"), 3, 33, nlohmann::json::array({22, 23}), 3);
}

TEST_F(RacingHeadless, TheBackKeyAndTheReturnButtonLeadBackToTheMenuMidRace) {
  ExpectBackKeyAndReturnButtonLeadToTheMenu();
}

TEST_F(RacingHeadless, ARaceAnsweredOnceAndLeftAloneIsLostAndStartsOver) {
  const std::string script = std::string(kFirstRightAnswer) +
                             "expect-log \"LOSE!\" 100\n"
      "wait 0.5\n"
      "expect-name LoseScreen\n"
      "expect-log \"Narration: racingTryAgain\" 2\n"
      "expect-log \"__ Restart2 stub! __\" 3\n"
      "expect-log \"Racing: face\" 1\n"  // the race again, from its first question
      "wait 1\n"
      "expect-scene Racing\n"
      "quit\n";
  RunResult r = RunScript(script, "lose");
  ASSERT_EQ(r.code, 0) << Diagnosis(r);
  for (const std::string& w : GameWarnings()) ADD_FAILURE() << w;
  nlohmann::json record = Record();
  EXPECT_EQ(record.value("Money", 0), 30) << "a lost race earns no ticket";
  EXPECT_EQ(record["Items"], nlohmann::json::array()) << "nor a card";
}

}  // namespace
