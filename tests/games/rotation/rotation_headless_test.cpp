// Rotation as a child meets it, through the real binary: a fresh start on a French device, the
// splash, the lobby, the menu's Rotation button, eight pictures solved by pressing each piece as
// often as the log says (one upright piece pressed by mistake first, so it takes four), the
// finish screen and the way back. The first two completions earn Pimsy's two rotation cards on
// the menu; the third earns none and offers a replay, which cuts a new picture in place. The
// record the runs leave is read back with --print-record; no warning may be logged from the
// game's start to the end of each run.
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

// What a completion's run does after the last picture, by completion.
constexpr const char* kCardDue =
    "expect-log \"currentLevel:7\" 3\n"
    "expect-log \"END\" 1\n"
    "expect-log \"level_complete Rotation\" 3\n"
    "wait 1\n"
    "expect-scene Rotation\n"               // the finish screen shows the ticket over the board
    "expect-log \"Train name: Pimsy\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";
constexpr const char* kNoCardDue =
    "expect-log \"END\" 3\n"
    "expect-log \"level_complete Rotation\" 3\n"
    "wait 3\n"
    "expect-scene Rotation\n"  // no card: the finish screen stays and offers a replay
    "tap-name ReplayButton\n"
    "expect-log \"Rotation: picture\" 1\n"  // a new picture, cut in place
    "expect-log \"level_start Rotation\" 1\n"
    "wait 1\n"
    "expect-scene Rotation\n"
    "expect-name Piece8\n"
    "quit\n";

class RotationHeadless : public railbury_run::HeadlessGame {
 protected:
  RotationHeadless()
      : HeadlessGame({"Rotation", "games/rotation/data/rotation_seed7.script", "--lang fr --seed 7",
                      {"Rotation: picture", "Rotation: presses"}, "MatchRotation::RegisterScene"}) {}
};

TEST_F(RotationHeadless, ThreeCompletionsFromTheMenuEarnTwoCardsThenOfferAReplay) {
  RunResult first = Complete(kCardDue, 1);
  ASSERT_EQ(first.code, 0) << Diagnosis(first);
  for (const std::string& w : GameWarnings()) ADD_FAILURE() << "run 1: " << w;
  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Language", ""), "fr") << "a French device gets the French narration";
  EXPECT_EQ(record.value("Money", 0), 31);
  EXPECT_EQ(record["Items"], nlohmann::json::array({18})) << "Pimsy's first rotation card";
  EXPECT_EQ(railbury_run::ScoreEntry(record, "Rotation").value("counter", 0), 1);
  EXPECT_EQ(railbury_run::ScoreEntry(record, "Rotation").value("score", 0), 240) << "eight pictures of 30 points";

  record = ExpectCompleted(Complete(kCardDue, 2), 2, 32, nlohmann::json::array({18, 19}), 2);

  record = ExpectCompleted(Complete(kNoCardDue, 3), 3, 33, nlohmann::json::array({18, 19}), 3);
}

TEST_F(RotationHeadless, TheBackKeyAndTheReturnButtonLeadBackToTheMenu) {
  ExpectBackKeyAndReturnButtonLeadToTheMenu();
}

}  // namespace
