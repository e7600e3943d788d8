// Sums as a child meets it, through the real binary: a fresh start, the splash, the lobby, the
// menu's Sums button, four sums (one loaded past the sum and tipped out, one checked too early,
// one loaded straight, one answered with a number button), the finish screen and the way back.
// The first two completions earn Gandle's two sums cards on the menu; the record the runs leave
// is read back with --print-record. From the end of the game on, nothing may log a warning.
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

// What a completion's run does after the last answer: the finish screen shows the ticket over
// the game, then the menu opens by itself and hands out the card.
constexpr const char* kCardDue =
    "expect-log \"level_complete Sums\" 3\n"
    "wait 1\n"
    "expect-scene Sums\n"
    "expect-log \"Train name: Gandle\" 5\n"
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";

class SumsHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("railbury-sums-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Complete(int run) {
    const fs::path    data = fs::path(RAILBURY_TESTS_DIR) / "games" / "sums" / "data";
    const std::string play = ReadFile(data / "sums_seed7.script");
    EXPECT_FALSE(play.empty()) << "the play script is missing";
    fs::path script = dir_ / ("run" + std::to_string(run) + ".script");
    std::ofstream(script) << play << kCardDue;
    log_ = dir_ / ("run" + std::to_string(run) + ".log");
    return Railbury("--headless --seed 7 --log '" + log_.string() + "' --script '" + script.string() + "'");
  }

  RunResult Railbury(const std::string& args) { return railbury_run::Railbury(dir_, args); }

  nlohmann::json Record() {
    RunResult r = Railbury("--print-record");
    EXPECT_EQ(r.code, 0) << r.output;
    return nlohmann::json::parse(r.output, nullptr, false);
  }

  std::vector<std::string> LogLines(const std::string& text) const {
    std::istringstream       log(ReadFile(log_));
    std::vector<std::string> found;
    for (std::string line; std::getline(log, line);)
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }

  // Warnings from the end of the game on. The more-apps download's have nothing to do with the
  // game: a test machine without a network logs them at any time.
  std::vector<std::string> WarningsAfterTheEnd() const {
    std::istringstream       log(ReadFile(log_));
    std::vector<std::string> found;
    bool                     ended = false;
    for (std::string line; std::getline(log, line);) {
      ended = ended || line.find("level_complete Sums") != std::string::npos;
      if (!ended || line.find("[warning]") == std::string::npos) continue;
      if (line.find("HTTP: ") != std::string::npos || line.find("Error downloading more apps") != std::string::npos)
        continue;
      found.push_back(line);
    }
    return found;
  }

  // Why a run failed: the script's message and the sums the run drew.
  std::string Diagnosis(const RunResult& r) const {
    const std::size_t failed = r.output.rfind("Script failed");
    std::string why = failed == std::string::npos ? r.output.substr(r.output.size() > 600 ? r.output.size() - 600 : 0)
                                                  : r.output.substr(failed);
    std::string sums;
    for (const std::string& line : LogLines("Sums: ")) sums += "  " + line + "\n";
    return why.substr(0, 600) + "\nSums of this run (the script's answers follow seed 7's sums):\n" + sums;
  }

  static int Counter(const nlohmann::json& record, const std::string& game) {
    for (const auto& s : record.value("Scores", nlohmann::json::array()))
      if (s.value("level", "") == game) return s.value("counter", 0);
    return 0;
  }

  fs::path dir_;
  fs::path log_;
};

TEST_F(SumsHeadless, TwoCompletionsFromTheMenuEarnGandlesTwoSumsCards) {
  RunResult first = Complete(1);
  ASSERT_EQ(first.code, 0) << Diagnosis(first);
  const std::vector<std::string> drawn = LogLines("Sums: ");
  ASSERT_GE(drawn.size(), 4u);
  EXPECT_NE(drawn[0].find("Sums: 6 + 2 = 8"), std::string::npos) << drawn[0];
  EXPECT_EQ(LogLines("Narration: number9").size(), 1u) << "the overshoot was counted aloud";
  EXPECT_EQ(LogLines("Narration: instructionSums").size(), 1u);
  std::vector<std::string> late = WarningsAfterTheEnd();
  EXPECT_TRUE(late.empty()) << late.front();

  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Money", 0), 31);
  EXPECT_EQ(record["Items"], nlohmann::json::array({12})) << "Gandle's first sums card";
  EXPECT_EQ(Counter(record, "Sums"), 1);
  EXPECT_EQ(record["Scores"].size(), 1u);

  RunResult second = Complete(2);
  ASSERT_EQ(second.code, 0) << Diagnosis(second);
  late = WarningsAfterTheEnd();
  EXPECT_TRUE(late.empty()) << late.front();
  record = Record();
  EXPECT_EQ(record.value("Money", 0), 32);
  EXPECT_EQ(record["Items"], nlohmann::json::array({12, 13})) << "and the second";
  EXPECT_EQ(Counter(record, "Sums"), 2);
}

}  // namespace
