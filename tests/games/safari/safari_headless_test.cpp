// The photo safari as a child meets it, through the real binary: a fresh start on a German
// device, the splash, the lobby, the menu's Safari button, every target photographed from the
// log (another animal tapped first, which does nothing, and the first target tapped twice,
// which counts once), the finish screen and the way back. The first two completions earn
// Varrow's two safari cards on the menu; the third earns none and offers a replay, which starts
// the safari again. The record the runs leave is read back with --print-record; no warning may
// be logged from the game's start to the end of each run.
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

// What a completion's run does after the last photo, by completion.
constexpr const char* kCardDue =
    "expect-log \"level_complete Safari\" 3\n"
    "wait 1\n"
    "expect-scene Safari\n"                 // the finish screen shows the ticket over the game
    "expect-log \"Train name: Varrow\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";
constexpr const char* kNoCardDue =
    "expect-log \"level_complete Safari\" 3\n"
    "wait 3\n"
    "expect-scene Safari\n"  // no card: the finish screen stays and offers a replay
    "tap-name ReplayButton\n"
    "expect-log \"Safari: target \" 4\n"  // the safari again, from its first target
    "expect-log \"out at spot\" 3\n"
    "expect-scene Safari\n"
    "quit\n";

class SafariHeadless : public railbury_run::HeadlessGame {
 protected:
  SafariHeadless()
      : HeadlessGame({"Safari", "games/safari/data/safari_seed7.script", "--lang de --seed 7 --log-times",
                      {"Safari: "}, "Safari::RegisterScene"}) {}
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
  }
  static nlohmann::json Entry(const nlohmann::json& record, const std::string& game) {
    return railbury_run::ScoreEntry(record, game);
  }
};

TEST_F(SafariHeadless, ThreeSafarisFromTheMenuEarnVarrowsTwoCardsThenOfferAReplay) {
  RunResult first = Complete(kCardDue, 1);
  ASSERT_EQ(first.code, 0) << Diagnosis(first);
  for (const std::string& w : GameWarnings()) ADD_FAILURE() << "run 1: " << w;
  EXPECT_EQ(Count("Safari: photo of the "), 5) << "the other animal and the second tap took no photo";
  EXPECT_EQ(Count("Safari: target "), 5);
  for (const char* name : {"parrot", "crocodile", "hippo", "zebra", "elephant"})
    EXPECT_EQ(Count(std::string("Narration: animal_") + name), 1) << name << "'s name is said as it becomes the target";
  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Language", ""), "de") << "a German device gets the German narration";
  EXPECT_EQ(record.value("Money", 0), 31) << "one ticket";
  EXPECT_EQ(record["Items"], nlohmann::json::array({20})) << "Varrow's first safari card";
  EXPECT_EQ(Entry(record, "Safari").value("counter", 0), 1);
  EXPECT_EQ(Entry(record, "Safari").value("score", -1), 0) << "photos score no points";

  record = ExpectCompleted(Complete(kCardDue, 2), 2, 32, nlohmann::json::array({20, 21}), 2);

  record = ExpectCompleted(Complete(kNoCardDue, 3), 3, 33, nlohmann::json::array({20, 21}), 3);
}

TEST_F(SafariHeadless, TheBackKeyAndTheReturnButtonLeadBackToTheMenu) {
  ExpectBackKeyAndReturnButtonLeadToTheMenu();
}

}  // namespace
