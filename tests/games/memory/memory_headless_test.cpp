// Memory as a child meets it, through the real binary: a fresh start in Ukrainian (so the game
// picks Russian), the splash, the lobby, the menu's Memory button, every pair of every stage,
// the finish screen and the way back. The first two completions earn Pimsy's two memory cards
// on the menu; the third earns none and offers a replay. The record the runs leave is read
// back with --print-record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/railbury_run.h"

namespace fs = std::filesystem;

namespace {

using railbury_run::ReadFile;
using railbury_run::RunResult;

// What a completion's run does after the last pair, by completion.
constexpr const char* kCardDue =
    "expect-log \"level_complete Memory\" 3\n"
    "wait 1\n"
    "expect-scene Memory\n"               // the finish screen shows the ticket over the game
    "expect-log \"Train name: Pimsy\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";
constexpr const char* kNoCardDue =
    "expect-log \"level_complete Memory\" 3\n"
    "wait 3\n"
    "expect-scene Memory\n"  // no card: the finish screen stays and offers a replay
    "tap-name ReplayButton\n"
    "expect-log \"level_start Memory\" 3\n"
    "wait 1\n"
    "expect-scene Memory\n"
    "quit\n";

class MemoryHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("railbury-memory-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // One run of the played-through script followed by tail, on the test's data folder.
  RunResult Complete(const std::string& tail, int run) {
    const std::string play = ReadFile(fs::path(RAILBURY_TEST_DATA) / "memory_seed7.script");
    EXPECT_FALSE(play.empty()) << "the play script is missing";
    fs::path script = dir_ / ("run" + std::to_string(run) + ".script");
    std::ofstream(script) << play << tail;
    log_ = dir_ / ("run" + std::to_string(run) + ".log");
    return Railbury("--headless --lang uk --seed 7 --log '" + log_.string() + "' --script '" + script.string() + "'");
  }

  RunResult Railbury(const std::string& args) { return railbury_run::Railbury(dir_, args); }

  nlohmann::json Record() {
    RunResult r = Railbury("--print-record");
    EXPECT_EQ(r.code, 0) << r.output;
    return nlohmann::json::parse(r.output, nullptr, false);
  }

  // Why a run failed, in a reader's terms: the script's message and the deals the run made.
  std::string Diagnosis(const RunResult& r) const {
    const std::size_t failed = r.output.rfind("Script failed");
    std::string why = failed == std::string::npos ? r.output.substr(r.output.size() > 600 ? r.output.size() - 600 : 0)
                                                  : r.output.substr(failed);
    std::istringstream log(ReadFile(log_));
    std::string        deals, line;
    while (std::getline(log, line))
      if (line.find("Memory: stage") != std::string::npos) deals += "  " + line + "\n";
    if (why.find("no active object named Memory") != std::string::npos)
      why += "\n(the menu shows Memory only when app/scenes.cpp registers FindPairs::RegisterScene)";
    return why.substr(0, 600) + "\nDeals of this run (the script's pairs follow seed 7's deals):\n" + deals;
  }

  static int Counter(const nlohmann::json& record, const std::string& game) {
    for (const auto& s : record.value("Scores", nlohmann::json::array()))
      if (s.value("level", "") == game) return s.value("counter", 0);
    return 0;
  }

  fs::path dir_;
  fs::path log_;
};

TEST_F(MemoryHeadless, ThreeCompletionsFromTheMenuEarnTwoCardsThenOfferAReplay) {
  RunResult first = Complete(kCardDue, 1);
  ASSERT_EQ(first.code, 0) << Diagnosis(first);
  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Language", ""), "ru") << "Ukrainian devices get the Russian narration";
  EXPECT_EQ(record.value("Money", 0), 31);
  EXPECT_EQ(record["Items"], nlohmann::json::array({4})) << "Pimsy's first memory card";
  EXPECT_EQ(Counter(record, "Memory"), 1);
  EXPECT_EQ(record["Scores"].size(), 1u);

  RunResult second = Complete(kCardDue, 2);
  ASSERT_EQ(second.code, 0) << Diagnosis(second);
  record = Record();
  EXPECT_EQ(record.value("Money", 0), 32);
  EXPECT_EQ(record["Items"], nlohmann::json::array({4, 5})) << "and the second";
  EXPECT_EQ(Counter(record, "Memory"), 2);

  RunResult third = Complete(kNoCardDue, 3);
  ASSERT_EQ(third.code, 0) << Diagnosis(third);
  record = Record();
  EXPECT_EQ(record.value("Money", 0), 33);
  EXPECT_EQ(record["Items"], nlohmann::json::array({4, 5})) << "no third card";
  EXPECT_EQ(Counter(record, "Memory"), 3);
}

}  // namespace
