// The puzzle as a child meets it, through the real binary on a fresh data folder: the splash,
// the lobby, the menu's Puzzle button, a picture and the largest size, every piece dragged from
// the list to its place by name (the first one dropped on a wrong place before), the finish
// screen, the selection menu again, and the back key to the main menu. The scripts are written
// from the game's log only: a first run reads the list's order, which the seed repeats.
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

// From the splash to a puzzle of the largest size with the second picture, its list shuffled.
constexpr const char* kToThePuzzle =
    "wait 10.5\n"
    "expect-scene Lobby\n"
    "tap-name PlayButton\n"
    "expect-log \"Menu post start\" 2\n"
    "wait 1\n"
    "tap-name Puzzle\n"
    "expect-log \"Using configuration: Phone\" 3\n"
    "wait 1\n"
    "tap-name PuzzlePicture1\n"
    "tap-name Size2\n"
    "expect-log \"Select puzzle size: 2\" 0.1\n"
    "tap-name PuzzlePlay\n"
    "expect-log \"Puzzle: list order\" 2\n"
    "wait 0.3\n";

// A piece pressed in the list, pulled sideways, carried to a place and let go there.
std::string Carry(int piece, int place) {
  const std::string p = std::to_string(piece), to = std::to_string(place);
  return "press-name Piece" + p + "\nmove-name Piece" + p + " -40 0\nwait 0.05\nmove-name Place" + to +
         "\nrelease-name Place" + to + "\n";
}

class PuzzleHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("railbury-puzzle-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Run(const std::string& name, const std::string& script) {
    fs::path file = dir_ / (name + ".script");
    std::ofstream(file) << script;
    log_ = dir_ / (name + ".log");
    return railbury_run::Railbury(dir_, "--headless --seed 7 --log '" + log_.string() + "' --script '" + file.string() + "'");
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::istringstream       in(ReadFile(log_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The list's order, as the game logs it.
  std::vector<int> ListOrder() const {
    for (const std::string& line : LogLines())
      if (std::size_t at = line.find("Puzzle: list order"); at != std::string::npos) {
        std::istringstream ids(line.substr(at + 18));
        std::vector<int>   order;
        for (int id; ids >> id;) order.push_back(id);
        return order;
      }
    return {};
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : LogLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  static std::string Why(const RunResult& r) {
    const std::size_t failed = r.output.rfind("Script failed");
    return failed == std::string::npos ? r.output.substr(r.output.size() > 800 ? r.output.size() - 800 : 0)
                                       : r.output.substr(failed, 600);
  }

  fs::path dir_, log_;
};

TEST_F(PuzzleHeadless, FromTheMenuEveryPieceToItsPlaceThenTheSelectionMenuAndBackToTheMenu) {
  RunResult first = Run("order", std::string(kToThePuzzle) + "quit\n");
  ASSERT_EQ(first.code, 0) << Why(first);
  const std::vector<int> order = ListOrder();
  ASSERT_EQ(order.size(), 20u) << "4 x 5 pieces";

  std::string script = kToThePuzzle;
  script += Carry(order.front(), order.back());
  script += "expect-log \"Placing " + std::to_string(order.front()) + " into " + std::to_string(order.back()) + "\" 0.5\n";
  script += "expect-log \"Controller: INCORRECT placement -- " + std::to_string(order.front()) + "\" 0.1\n";
  for (int id : order) {
    script += Carry(id, id);
    script += "expect-log \"Controller: CORRECT placement -- " + std::to_string(id) + "\" 0.5\n";
  }
  script +=
      "expect-log \"WIN!\" 0.1\n"
      "expect-log \"Narration: jigsawDone\" 0.5\n"
      "expect-name PuzzleFinish\n"
      "wait 5.2\n"
      "expect-name SelectionMenu\n"
      "expect-name PuzzlePlay\n"
      "key back\n"
      "expect-log \"Menu post start\" 3\n"
      "expect-scene Menu\n"
      "quit\n";
  RunResult played = Run("play", script);
  ASSERT_EQ(played.code, 0) << Why(played) << "\nThe list's order of this run:" << [&] {
    std::string ids;
    for (int id : ListOrder()) ids += " " + std::to_string(id);
    return ids;
  }();
  EXPECT_EQ(ListOrder(), order) << "the seed repeats the shuffle";

  // The README's example follows the same seed, so it carries the pieces in this order.
  std::istringstream example(ReadFile(fs::path(RAILBURY_TEST_DATA) / "puzzle_seed7.script"));
  std::vector<int>   carried;
  for (std::string line; std::getline(example, line);)
    if (line.rfind("press-name Piece", 0) == 0) carried.push_back(std::stoi(line.substr(16)));
  ASSERT_FALSE(carried.empty()) << "tests/data/puzzle_seed7.script is missing";
  carried.erase(carried.begin());  // its first press is the wrong drop
  EXPECT_EQ(carried, order) << "tests/data/puzzle_seed7.script no longer follows seed 7's list";

  // Nothing goes wrong from the last piece to the way out.
  bool finishing = false;
  for (const std::string& line : LogLines()) {
    if (line.find("WIN!") != std::string::npos) finishing = true;
    if (!finishing) continue;
    if (line.find("Transition: GoToScene") != std::string::npos) break;  // the back key
    EXPECT_EQ(line.rfind("[warning]", 0), std::string::npos) << line;
  }
  EXPECT_TRUE(finishing);

  RunResult printed = railbury_run::Railbury(dir_, "--print-record");
  ASSERT_EQ(printed.code, 0) << printed.output;
  nlohmann::json record = nlohmann::json::parse(printed.output, nullptr, false);
  ASSERT_FALSE(record.is_discarded()) << printed.output;
  EXPECT_EQ(record.value("Money", 0), 30) << "the puzzle earns no ticket";
  EXPECT_EQ(record.value("Items", nlohmann::json::array()), nlohmann::json::array()) << "and no card";
  for (const auto& score : record.value("Scores", nlohmann::json::array()))
    EXPECT_NE(score.value("level", ""), "Puzzle") << "and keeps no score";
}

TEST_F(PuzzleHeadless, AnUpwardSwipeOnTheListScrollsItAndPicksNothingUp) {
  RunResult first = Run("order", std::string(kToThePuzzle) + "quit\n");
  ASSERT_EQ(first.code, 0) << Why(first);
  const std::vector<int> order = ListOrder();
  ASSERT_FALSE(order.empty());
  const std::string top = "Piece" + std::to_string(order.front());
  std::string script = kToThePuzzle;
  script += "press-name " + top + "\nmove-name " + top + " 2 -30\nmove-name " + top + " 4 -80\nwait 0.1\n";
  script += "expect-log \"up\" 0.1\n";
  script += "move-name " + top + " 0 -300\nrelease-name " + top + " 0 -300\nwait 0.5\nquit\n";
  RunResult swiped = Run("swipe", script);
  ASSERT_EQ(swiped.code, 0) << Why(swiped);
  EXPECT_FALSE(Logged("Controller: Start moving piece")) << "no piece left the list";
  EXPECT_FALSE(Logged("Placing "));
}

}  // namespace
