// The piano as a child meets it, through the real binary with a fresh data folder: the splash,
// the lobby, the menu's Piano button and the start button. A first run lets the song fall
// unplayed: the lose screen, then the next song with no start button. Its log (--log-times)
// gives every note's key and time, and a second run presses each key as its note lands: the
// reward playback, the finish screen and Pimsy's piano card on the menu. The record shows one
// ticket, card 2 and the "Piano" score.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/railbury_run.h"

namespace fs = std::filesystem;

namespace {

using railbury_run::ReadFile;
using railbury_run::RunResult;

const fs::path kData = fs::path(RAILBURY_TESTS_DIR) / "games/piano/data";

constexpr double kLead  = 0.12;        // a key is pressed this long before its note reaches it
constexpr double kFrame = 1.0 / 60;   // a tap ends a frame after it presses

// The taps of the first song of a run logged with --log-times: "[T] ... Creating note with id:
// K" pressed as PianoKeyK at T + the fall time - kLead. Script waits count from the end of the
// previous command; the start button's tap ends in the frame the first note appears.
std::string TapsFromLog(const std::string& log) {
  const std::regex   created(R"(^\[([0-9.]+)\].*Creating note with id:  ([0-9]+))");
  const std::regex   falls(R"(a note falls ([0-9.]+) s)");
  std::istringstream lines(log);
  std::string        line, taps;
  double             fall = 0, done = -1;
  std::smatch        m;
  while (std::getline(lines, line) && line.find("Restarting game...") == std::string::npos) {
    if (std::regex_search(line, m, falls)) fall = std::stod(m[1]);
    if (!std::regex_search(line, m, created)) continue;
    const double at = std::stod(m[1]), target = at + fall - kLead;
    if (done < 0) done = at;
    char wait[32];
    std::snprintf(wait, sizeof wait, "wait %.3f\n", std::max(target - done, 0.0));
    taps += wait + std::string("tap-name PianoKey") + m[2].str() + "\n";
    done = std::max(target, done) + kFrame;
  }
  return taps;
}

// What follows the script's commands (comments and blank lines left out).
std::string Commands(const std::string& script) {
  std::istringstream lines(script);
  std::string        line, out;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] != '#') out += line + "\n";
  return out;
}

// After the last note of a song played well.
constexpr const char* kWon =
    "expect-log \"Well done!\" 3\n"
    "expect-log \"Playing song: Row, row, row your boat\" 4\n"  // the piano plays it back
    "expect-log \"level_complete Piano\" 20\n"
    "wait 1\n"
    "expect-scene Piano\n"                 // the finish screen shows the ticket over the piano
    "expect-log \"Train name: Pimsy\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";
// A song left to fall unplayed.
constexpr const char* kLost =
    "expect-log \"Creating note with id:  \" 1\n"
    "expect-log \"Narration: pianoTryAgain\" 45\n"  // the lose screen, with the sad trumpet
    "expect-scene Piano\n"
    "expect-log \"Restarting game...\" 3\n"  // after 3 s a new song, at once
    "expect-log \"Playing song: \" 1\n"
    "expect-log \"Creating note with id:  \" 1\n"
    "expect-scene Piano\n"
    "quit\n";

class PianoHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("railbury-piano-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Run(const std::string& name, const std::string& script) {
    fs::path file = dir_ / (name + ".script");
    std::ofstream(file) << script;
    log_ = dir_ / (name + ".log");
    return railbury_run::Railbury(dir_, "--headless --seed 7 --log-times --log '" + log_.string() + "' --script '" +
                                             file.string() + "'");
  }
  static std::string Data(const std::string& name) {
    std::string text = ReadFile(kData / name);
    EXPECT_FALSE(text.empty()) << name << " is missing";
    return text;
  }

  // Why a run failed: the script's message and what the run logged of its songs and notes.
  std::string Diagnosis(const RunResult& r) const {
    const std::size_t failed = r.output.rfind("Script failed");
    std::string why = failed == std::string::npos ? r.output.substr(r.output.size() > 600 ? r.output.size() - 600 : 0)
                                                  : r.output.substr(failed, 600);
    std::istringstream log(ReadFile(log_));
    std::string        notes, line;
    for (int n = 0; std::getline(log, line) && n < 80;)
      for (const char* mark : {"Playing song", "falls", "Creating note", "Well done", "Not bad", "Too soon", "WRONG"})
        if (line.find(mark) != std::string::npos) {
          notes += "  " + line + "\n";
          ++n;
          break;
        }
    if (why.find("no active object named Piano") != std::string::npos)
      why += "\n(the menu shows Piano only when app/scenes.cpp registers Piano::RegisterScene)";
    return why + "\nThis run's songs and notes (the second run's taps follow the first run's log):\n" + notes;
  }

  // Warnings logged from the first line holding `from` up to the first holding `to` after it.
  std::string WarningsBetween(const std::string& from, const std::string& to) const {
    std::istringstream log(ReadFile(log_));
    std::string        found, line;
    bool               inside = false;
    while (std::getline(log, line)) {
      if (!inside && line.find(from) != std::string::npos) inside = true;
      else if (inside && line.find(to) != std::string::npos) break;
      if (inside && line.find("[warning]") != std::string::npos) found += line + "\n";
    }
    return found;
  }

  nlohmann::json Record() {
    RunResult r = railbury_run::Railbury(dir_, "--print-record");
    EXPECT_EQ(r.code, 0) << r.output;
    return nlohmann::json::parse(r.output, nullptr, false);
  }

  fs::path dir_;
  fs::path log_;
};

TEST_F(PianoHeadless, ALostSongStartsTheNextAndOnePlayedFromTheLogsNoteTimesEarnsPimsysCard) {
  RunResult lost = Run("lost", Data("road.script") + "tap-name StartButton\n" + kLost);
  ASSERT_EQ(lost.code, 0) << Diagnosis(lost);
  const std::string lostLog = ReadFile(log_);
  EXPECT_EQ(lostLog.find("level_complete"), std::string::npos) << "a lost song earns nothing";
  const std::string taps = TapsFromLog(lostLog);
  ASSERT_FALSE(taps.empty()) << Diagnosis(lost);
  const std::string song = Data("seed7_song.script");
  EXPECT_EQ(Commands(song), "tap-name StartButton\n" + taps)
      << "seed7_song.script no longer follows seed 7's notes; the first run's log gives:\n" << taps;

  RunResult won = Run("won", Data("road.script") + "tap-name StartButton\n" + taps + kWon);
  ASSERT_EQ(won.code, 0) << Diagnosis(won);
  const std::string log = ReadFile(log_);
  EXPECT_EQ(log.find("WRONG!"), std::string::npos) << Diagnosis(won);
  EXPECT_EQ(log.find("Too soon!"), std::string::npos) << Diagnosis(won);
  EXPECT_EQ(WarningsBetween("level_complete Piano", "Menu post start"), "") << "the finish screen warned";

  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Money", 0), 31) << "one ticket";
  EXPECT_EQ(record["Items"], nlohmann::json::array({2})) << "Pimsy's first piano card";
  int counter = 0;
  for (const auto& s : record.value("Scores", nlohmann::json::array()))
    if (s.value("level", "") == "Piano") counter = s.value("counter", 0);
  EXPECT_EQ(counter, 1);
}

}  // namespace
