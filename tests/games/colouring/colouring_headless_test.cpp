// Colouring as a child meets it, through the real binary: a fresh start, the splash, the lobby,
// the menu's Colouring button, three pictures coloured by name from the log (with a wrong colour
// and a tap on a coloured area in the first), the finish screen and the way back to the menu,
// where Pimsy's first colouring card is handed out. The record the run leaves is read back with
// --print-record. From the game's start to the menu the log must hold no warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/railbury_run.h"

namespace fs = std::filesystem;

namespace {

using railbury_run::ReadFile;
using railbury_run::RunResult;

class ColouringHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("railbury-colouring-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Railbury(const std::string& args) { return railbury_run::Railbury(dir_, args); }

  std::vector<std::string> Log() const {
    std::istringstream       in(ReadFile(log_));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Why a run failed: the script's message and the pictures the run dealt.
  std::string Diagnosis(const RunResult& r) const {
    const std::size_t failed = r.output.rfind("Script failed");
    std::string       why    = failed == std::string::npos ? r.output.substr(r.output.size() > 600 ? r.output.size() - 600 : 0)
                                                           : r.output.substr(failed, 600);
    for (const std::string& line : Log())
      if (line.find("Colouring: picture") != std::string::npos) why += "\n  " + line;
    return why + "\n(the script's taps follow seed 7's pictures)";
  }

  fs::path dir_;
  fs::path log_;
};

TEST_F(ColouringHeadless, ThreePicturesColouredByNameEarnTheTicketAndPimsysFirstCard) {
  const fs::path script = fs::path(RAILBURY_TESTS_DIR) / "games" / "colouring" / "data" / "colouring_seed7.script";
  ASSERT_TRUE(fs::exists(script)) << "the play script is missing";
  log_ = dir_ / "run.log";
  RunResult run = Railbury("--headless --seed 7 --log '" + log_.string() + "' --screenshot-dir '" + (dir_ / "shots").string() +
                           "' --script '" + script.string() + "'");
  ASSERT_EQ(run.code, 0) << Diagnosis(run);

  // Every area of every picture coloured once, each while its own colour was chosen.
  const std::regex picture("Colouring: picture (\\S+) areas ([0-9 ]+)");
  const std::regex chosen("Colouring: colour ([0-9]+) chosen");
  const std::regex coloured("Colouring: Area([0-9]+) coloured");
  std::vector<std::vector<int>> numbers;  // per picture, the colour number of each area
  std::vector<std::map<int, int>> times;  // per picture, how often each area was coloured
  int  colour = 0;
  bool inGame = false, warned = false;
  for (const std::string& line : Log()) {
    std::smatch m;
    if (line.find("level_start Colouring") != std::string::npos) inGame = true;
    if (inGame && line.find("[warning]") != std::string::npos) {
      ADD_FAILURE() << "warning in the game or on its finish screen: " << line;
      warned = true;
    }
    if (line.find("Menu post start") != std::string::npos) inGame = false;
    if (std::regex_search(line, m, picture)) {
      std::istringstream in(m[2].str());
      numbers.emplace_back();
      for (int n; in >> n;) numbers.back().push_back(n);
      times.emplace_back();
      colour = 0;
    } else if (std::regex_search(line, m, chosen)) {
      colour = std::stoi(m[1].str());
    } else if (std::regex_search(line, m, coloured)) {
      ASSERT_FALSE(numbers.empty());
      const int area = std::stoi(m[1].str());
      ASSERT_LT(area, int(numbers.back().size()));
      EXPECT_EQ(numbers.back()[std::size_t(area)], colour) << "Area" << area << " coloured with colour " << colour;
      times.back()[area] += 1;
    }
  }
  EXPECT_FALSE(warned);
  ASSERT_EQ(numbers.size(), 3u) << "three pictures a game";
  for (std::size_t p = 0; p < numbers.size(); ++p) {
    EXPECT_EQ(times[p].size(), numbers[p].size()) << "picture " << p << ": every area coloured";
    for (auto [area, n] : times[p]) EXPECT_EQ(n, 1) << "picture " << p << " Area" << area;
  }

  RunResult printed = Railbury("--print-record");
  ASSERT_EQ(printed.code, 0) << printed.output;
  nlohmann::json record = nlohmann::json::parse(printed.output, nullptr, false);
  ASSERT_FALSE(record.is_discarded()) << printed.output;
  EXPECT_EQ(record.value("Money", 0), 31) << "one ticket";
  EXPECT_EQ(record["Items"], nlohmann::json::array({0})) << "Pimsy's first colouring card";
  ASSERT_EQ(record["Scores"].size(), 1u);
  EXPECT_EQ(record["Scores"][0].value("level", ""), "Colouring");
  EXPECT_EQ(record["Scores"][0].value("counter", 0), 1);
}

}  // namespace
