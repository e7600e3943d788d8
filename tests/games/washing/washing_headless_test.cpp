// Washing as a child meets it, through the real binary: a fresh start, the splash, the lobby,
// the menu's Washing button, every stage rubbed over its WashArea with the finger lifted and put
// back, the shining train, the finish screen and the way back. The first two completions earn
// Varrow's two washing cards on the menu; the third earns none and offers a replay. Every stage
// is announced, the finish logs no warning, and the record the runs leave is read back with
// --print-record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/railbury_run.h"

namespace fs = std::filesystem;

namespace {

using railbury_run::ReadFile;
using railbury_run::RunResult;

constexpr const char* kCardDue =
    "expect-log \"level_complete Washing\" 2.5\n"
    "wait 1\n"
    "expect-scene Washing\n"               // the finish screen shows the ticket over the game
    "expect-log \"Train name: Varrow\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";
constexpr const char* kNoCardDue =
    "expect-log \"level_complete Washing\" 2.5\n"
    "wait 3\n"
    "expect-scene Washing\n"  // no card: the finish screen stays and offers a replay
    "tap-name ReplayButton\n"
    "expect-log \"Washing: stage 0 hose\" 3\n"
    "wait 1\n"
    "expect-scene Washing\n"
    "quit\n";

class WashingHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("railbury-washing-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Complete(const std::string& tail, int run) {
    const std::string play = ReadFile(fs::path(RAILBURY_TESTS_DIR) / "games" / "washing" / "data" / "washing.script");
    EXPECT_FALSE(play.empty()) << "the play script is missing";
    fs::path script = dir_ / ("run" + std::to_string(run) + ".script");
    std::ofstream(script) << play << tail;
    log_ = dir_ / ("run" + std::to_string(run) + ".log");
    return railbury_run::Railbury(dir_, "--headless --log '" + log_.string() + "' --script '" + script.string() + "'");
  }

  nlohmann::json Record() {
    RunResult r = railbury_run::Railbury(dir_, "--print-record");
    EXPECT_EQ(r.code, 0) << r.output;
    return nlohmann::json::parse(r.output, nullptr, false);
  }

  // The run's warnings from the clean train to the end of the log.
  std::string FinishWarnings() const {
    std::istringstream log(ReadFile(log_));
    std::string        found, line;
    bool               finishing = false;
    while (std::getline(log, line)) {
      finishing = finishing || line.find("Washing: the train is clean") != std::string::npos;
      // The more-apps catalogue cannot be fetched in a test: not the game's fault.
      if (finishing && line.find("[warning]") != std::string::npos && line.find("more apps") == std::string::npos &&
          line.find("HTTP:") == std::string::npos)
        found += line + "\n";
    }
    return found;
  }

  // The clips the run's log says began, in order, among those named "washing...".
  std::vector<std::string> StageNarrations() const {
    std::istringstream       log(ReadFile(log_));
    std::vector<std::string> clips;
    std::string              line;
    const std::string        mark = "Narration: washing";
    while (std::getline(log, line))
      if (std::size_t at = line.find(mark); at != std::string::npos) clips.push_back(line.substr(at + 11));
    return clips;
  }

  std::string Why(const RunResult& r) const {
    const std::size_t failed = r.output.rfind("Script failed");
    return failed == std::string::npos ? r.output.substr(r.output.size() > 800 ? r.output.size() - 800 : 0)
                                       : r.output.substr(failed, 600);
  }

  static int Counter(const nlohmann::json& record, const std::string& game) {
    for (const auto& s : record.value("Scores", nlohmann::json::array()))
      if (s.value("level", "") == game) return s.value("counter", 0);
    return 0;
  }

  fs::path dir_;
  fs::path log_;
};

TEST_F(WashingHeadless, ThreeWashesFromTheMenuEarnVarrowsTwoCardsThenOfferAReplay) {
  RunResult first = Complete(kCardDue, 1);
  ASSERT_EQ(first.code, 0) << Why(first);
  EXPECT_EQ(FinishWarnings(), "");
  EXPECT_EQ(StageNarrations(), (std::vector<std::string>{"washingHose", "washingSoap", "washingBrush", "washingRinse",
                                                         "washingPolish", "washingRub"}))
      << "every stage is announced, in order";
  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Money", 0), 31);
  EXPECT_EQ(record["Items"], nlohmann::json::array({8})) << "Varrow's first washing card";
  EXPECT_EQ(Counter(record, "Washing"), 1);

  RunResult second = Complete(kCardDue, 2);
  ASSERT_EQ(second.code, 0) << Why(second);
  EXPECT_EQ(FinishWarnings(), "");
  record = Record();
  EXPECT_EQ(record.value("Money", 0), 32);
  EXPECT_EQ(record["Items"], nlohmann::json::array({8, 9})) << "and the second";
  EXPECT_EQ(Counter(record, "Washing"), 2);

  RunResult third = Complete(kNoCardDue, 3);
  ASSERT_EQ(third.code, 0) << Why(third);
  EXPECT_EQ(FinishWarnings(), "");
  record = Record();
  EXPECT_EQ(record.value("Money", 0), 33);
  EXPECT_EQ(record["Items"], nlohmann::json::array({8, 9})) << "no third card";
  EXPECT_EQ(Counter(record, "Washing"), 3);
}

}  // namespace
