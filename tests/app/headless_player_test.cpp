// The headless player as a user runs it: the real binary, real scripts, exit codes and output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/railbury_run.h"

namespace fs = std::filesystem;

namespace {

using railbury_run::RunResult;

// Each test works in its own folder, named after the process id and the test, so tests running at
// the same time in separate processes do not share scripts, logs or player data.
class HeadlessPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("railbury-player-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so whatever an earlier run left under this name is
    // removed first. Without that, old player data could change what a test sees.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each call overwrites the same run.script, so a loop can write one script after another but
  // cannot hold two at once. The temporary stream closes at the end of its statement, so the text
  // is on disk before the path is returned. The fixed name is also the one the tests expect in
  // messages such as "run.script:2:".
  std::string Script(const std::string& text) {
    fs::path p = dir_ / "run.script";
    std::ofstream(p) << text;
    return p.string();
  }

  // Runs within one test share dir_/data and dir_/cache, so a later run starts with whatever the
  // earlier ones stored there. The output is a copy, since the next run overwrites out.txt.
  RunResult Railbury(const std::string& args) { return railbury_run::Railbury(dir_, args); }

  fs::path dir_;
};

TEST_F(HeadlessPlayer, ScriptWalksFromTheSplashToTheMenuAndTakesAScreenshot) {
  std::string script = Script(
      "# a fresh run: the splash, the lobby, the menu\n"
      "expect-log \"Splash: panel 0\" 1\n"
      "expect-scene Splash\n"
      "expect-log \"Splash: to the lobby\" 12\n"
      "wait 0.8\n"
      "expect-scene Lobby\n"
      "tap-name PlayButton\n"
      "expect-log \"Lobby: Go to menu\" 0.5\n"
      "expect-log \"Menu post start\" 1\n"
      "screenshot shots/menu.png\n"
      "quit\n");
  // The arguments go through a shell, and the single quotes keep a path with spaces in one piece.
  RunResult r = Railbury("--headless --screenshot-dir '" + dir_.string() + "' --script '" + script + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(fs::exists(dir_ / "shots" / "menu.png")) << r.output;
  EXPECT_GT(fs::file_size(dir_ / "shots" / "menu.png"), 10000u) << "a real picture, not an empty file";
}

TEST_F(HeadlessPlayer, FailedExpectationsEndTheRunNamingTheLine) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 0.1\nexpect-scene Menu\n", ":2: expected scene Menu, active scene is Splash"},
      {"tap-name NoSuchButton\n", ":1: no active object named NoSuchButton"},
      {"wait 0.2\n\nexpect-log \"never said\" 0.5\n", ":3: log line \"never said\" did not appear within 0.5 s"},
  };
  for (const Case& c : cases) {
    RunResult r = Railbury("--headless --script '" + Script(c.script) + "'");
    EXPECT_EQ(r.code, 1) << c.script << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

// From a fresh run to the menu, where the back key quits the game.
constexpr const char* kToTheMenu =
    "expect-log \"Splash: to the lobby\" 12\n"
    "wait 0.8\n"
    "tap-name PlayButton\n"
    "expect-log \"Menu post start\" 2\n"
    "wait 0.8\n"
    "expect-name Memory\n";

TEST_F(HeadlessPlayer, AGameThatQuitsWithLinesLeftFailsTheRun) {
  struct Case {
    const char* tail;
    int         code;
    const char* message;
  } cases[] = {
      {"key back\nwait 1\nexpect-scene Menu\n", 1, "run.script:8: the game quit before this line"},
      {"key back\n", 0, nullptr},
      {"key back\nquit\n", 0, nullptr},
  };
  for (const Case& c : cases) {
    RunResult r = Railbury("--headless --script '" + Script(std::string(kToTheMenu) + c.tail) + "'");
    EXPECT_EQ(r.code, c.code) << c.tail << r.output;
    EXPECT_NE(r.output.find("APPLICATION QUIT BUTTON"), std::string::npos) << "the menu's back key quit it";
    // The successful cases have a null message, which must not reach find().
    if (c.message) {
      EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
  }
}

// A timed game's script is written from a first run's log: every line says when it was logged,
// on the clock the script's waits count, and the narration says what was spoken.
TEST_F(HeadlessPlayer, LogTimesStampEveryLineWithTheGameTime) {
  const fs::path log = dir_ / "run.log";
  RunResult r = Railbury("--headless --log-times --log '" + log.string() + "' --script '" +
                         Script(std::string(kToTheMenu) + "quit\n") + "'");
  ASSERT_EQ(r.code, 0) << r.output;
  // regex_match has to cover the whole line: seconds with exactly three decimals, then the level,
  // then some text, as in "[12.350] [info] Splash: panel 0".
  const std::regex stamped(R"(^\[(\d+\.\d{3})\] \[(info|warning)\] .+)");
  // An ASSERT inside the lambda returns from the lambda alone, so a bad line on stdout does not
  // stop the check of the log file.
  auto check = [&](const std::string& text, const char* where) {
    std::istringstream lines(text);
    std::string        line;
    double             last = 0;
    int                count = 0;
    while (std::getline(lines, line)) {
      // The captured output mixes stdout and stderr, so lines without a level are passed over
      // instead of failing the pattern.
      if (line.find("[info]") == std::string::npos && line.find("[warning]") == std::string::npos) continue;
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, stamped)) << where << ": " << line;
      double t = std::stod(m[1]);
      // Equal times are accepted, as several lines may be logged at the same moment; a time that
      // goes back is not.
      EXPECT_GE(t, last) << where << ": " << line;
      last = t;
      ++count;
    }
    // Without a minimum count, output with no levelled lines at all would pass the loop unchecked.
    EXPECT_GT(count, 20) << where;
    EXPECT_GT(last, 10) << where << ": the splash alone lasts ten seconds";
  };
  check(r.output, "stdout");
  std::string file = railbury_run::ReadFile(log);
  check(file, "--log");
  EXPECT_NE(file.find("] [info] Narration: welcomeMenu"), std::string::npos) << file;
}

TEST_F(HeadlessPlayer, MalformedLinesAreRefusedBeforeTheRun) {
  const char* cases[] = {"wait soon\n", "tap 10\n", "key home\n", "expect-log \"open\n", "fly 1 2\n",
                         // a screenshot written anywhere but under --screenshot-dir
                         "screenshot ../../x.png\n", "screenshot /tmp/x.png\n", "screenshot shots/../../x.png\n"};
  for (const char* text : cases) {
    RunResult r = Railbury("--headless --script '" + Script(std::string("wait 1\n") + text) + "'");
    EXPECT_EQ(r.code, 2) << text << r.output;
    EXPECT_NE(r.output.find("run.script:2:"), std::string::npos) << r.output;
  }
}

TEST_F(HeadlessPlayer, FlagsAUserExpects) {
  RunResult help = Railbury("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
  RunResult version = Railbury("--version");
  EXPECT_EQ(version.code, 0);
  // The version macro is joined to the literal by the compiler, so it has to be defined as a
  // quoted string.
  EXPECT_NE(version.output.find("railbury " RAILBURY_VERSION_TEXT), std::string::npos) << version.output;
  RunResult unknown = Railbury("--fly");
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.output.find("unknown option --fly"), std::string::npos);
  // The size is given as WxH, so a lone 12 lacks its height.
  RunResult badSize = Railbury("--headless --size 12");
  EXPECT_EQ(badSize.code, 2);
}

// Flags that name nothing, or a folder for a file, stop the run before it starts instead of
// quietly using the real home folder or playing nothing.
TEST_F(HeadlessPlayer, EmptyPathsAndAFolderForAScriptAreRefused) {
  // The quoted '' reaches the program as an empty argument; bare, it would vanish and leave the
  // flag without a value. For --data-dir and --cache-dir this is a second value, after the one the
  // helper already passes. The one-second limit keeps the test short should a flag be accepted
  // after all.
  for (const char* flag : {"--data-dir", "--cache-dir", "--pictures-dir", "--screenshot-dir", "--script", "--log"}) {
    RunResult r = Railbury(std::string("--headless --max-seconds 1 ") + flag + " ''");
    EXPECT_EQ(r.code, 2) << flag << r.output;
    EXPECT_NE(r.output.find(std::string(flag) + " needs a path, not an empty name"), std::string::npos) << r.output;
  }
  RunResult folder = Railbury("--headless --script '" + dir_.string() + "'");
  EXPECT_EQ(folder.code, 2) << folder.output;
  EXPECT_NE(folder.output.find("it is a folder"), std::string::npos) << folder.output;
}

TEST_F(HeadlessPlayer, PrintRecordWithNoRecordSaysSoAndCreatesNothing) {
  RunResult r = Railbury("--print-record");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("No player record"), std::string::npos) << r.output;
  // SetUp creates dir_ alone, and the helper only names data and cache on the command line, so
  // either folder could exist here only if the run had made it.
  EXPECT_FALSE(fs::exists(dir_ / "data"));
  EXPECT_FALSE(fs::exists(dir_ / "cache"));
}

TEST_F(HeadlessPlayer, MaxSecondsEndsAnUnscriptedRun) {
  // With no script to end it, the time limit alone stops this run, and that counts as success.
  RunResult r = Railbury("--headless --max-seconds 2 --log '" + (dir_ / "run.log").string() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(railbury_run::ReadFile(dir_ / "run.log").find("[info] Splash: panel 0"), std::string::npos)
      << "--log keeps the log";
}

}  // namespace
