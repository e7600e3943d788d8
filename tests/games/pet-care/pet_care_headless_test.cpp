// Pet care as a child meets it, through the real binary on a fresh data folder: the splash,
// the lobby, the menu's Tamagochi button, the seven care steps (a drop beside the bowl first,
// rubs, a hold), the sleeping dog, the finish screen and Varrow's first card on the menu. The
// record the run leaves is read back with --print-record.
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

constexpr const char* kAfterSleep =
    "expect-log \"level_complete Tamagochi\" 9\n"
    "wait 0.5\n"
    "expect-scene Tamagochi\n"            // the finish screen shows the ticket over the garden
    "expect-log \"Train name: Varrow\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";

class PetCareHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("railbury-petcare-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Railbury(const std::string& args) { return railbury_run::Railbury(dir_, args); }

  // The lines logged from the first one holding `from` to the first one after it holding `to`.
  static std::string Between(const std::string& log, const std::string& from, const std::string& to) {
    const std::size_t a = log.find(from);
    if (a == std::string::npos) return {};
    const std::size_t b = log.find(to, a);
    return log.substr(a, b == std::string::npos ? std::string::npos : b - a);
  }

  fs::path dir_;
};

TEST_F(PetCareHeadless, TheMenuLeadsToSevenStepsTheSleepingDogAndVarrowsCard) {
  const std::string play = ReadFile(fs::path(RAILBURY_TESTS_DIR) / "games/pet-care/data/petcare_play.script");
  ASSERT_FALSE(play.empty()) << "the play script is missing";
  const fs::path script = dir_ / "run.script";
  const fs::path log    = dir_ / "run.log";
  std::ofstream(script) << play << kAfterSleep;
  RunResult run = Railbury("--headless --lang en --log '" + log.string() + "' --screenshot-dir '" + dir_.string() + "' --script '" +
                           script.string() + "'");
  const std::string text = ReadFile(log);
  ASSERT_EQ(run.code, 0) << run.output.substr(run.output.size() > 1500 ? run.output.size() - 1500 : 0);

  for (const char* line : {"PetCare: step 0 FoodStep place", "Incorrect :(", "PetCare: step 1 MangueraStep rub",
                           "PetCare: step 5 StethoscopeStep hold", "PetCare: step 6 BoneStep place",
                           "Narration: sleepPetCare"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  std::istringstream lines(Between(text, "Ended step: BoneStep", "Menu post start"));
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.find("[warning]"), std::string::npos) << "from the last step to the menu: " << line;

  RunResult printed = Railbury("--print-record");
  ASSERT_EQ(printed.code, 0) << printed.output;
  nlohmann::json record = nlohmann::json::parse(printed.output, nullptr, false);
  ASSERT_FALSE(record.is_discarded()) << printed.output;
  EXPECT_EQ(record.value("Money", 0), 31) << "one ticket";
  EXPECT_EQ(record["Items"], nlohmann::json::array({6})) << "Varrow's first pet-care card";
  int counter = 0;
  for (const auto& s : record.value("Scores", nlohmann::json::array()))
    if (s.value("level", "") == "Tamagochi") counter = s.value("counter", 0);
  EXPECT_EQ(counter, 1);
}

}  // namespace
