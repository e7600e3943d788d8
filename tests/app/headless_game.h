// One game played through the real binary, for its end-to-end tests: a fresh data folder for
// each test, runs of the game's played-through script followed by a tail of checks, the record
// read back with --print-record, and a failed run explained by the log lines that say what the
// run dealt (the script follows a seed's deals, and a changed deal is the likeliest cause).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/railbury_run.h"
#include "tests/engine/test_dir.h"

namespace railbury_run {

struct HeadlessGameSetup {
  std::string              scene;         // the game's scene, also its menu button
  std::string              script;        // the played-through script, under tests/
  std::string              args;          // the flags of every run, e.g. "--lang fr --seed 7"
  std::vector<std::string> dealt;         // log texts that say what a run dealt
  std::string              registration;  // the scene's registry call, named when its button is missing
};

class HeadlessGame : public ::testing::Test {
 protected:
  explicit HeadlessGame(HeadlessGameSetup setup) : game_(std::move(setup)) {}

  void SetUp() override { dir_ = FreshTestDir("railbury-" + game_.scene); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The played-through script.
  std::string Played() const {
    const std::string play = ReadFile(std::filesystem::path(RAILBURY_TESTS_DIR) / game_.script);
    EXPECT_FALSE(play.empty()) << "the play script " << game_.script << " is missing";
    return play;
  }
  // Run `run` of the played-through script followed by tail, on the test's data folder.
  RunResult Complete(const std::string& tail, int run) { return RunScript(Played() + tail, "run" + std::to_string(run)); }
  // A script of the test's own, saved as name.script, its log as name.log.
  RunResult RunScript(const std::string& text, const std::string& name) {
    const std::filesystem::path script = dir_ / (name + ".script");
    std::ofstream(script) << text;
    log_ = dir_ / (name + ".log");
    return Railbury("--headless " + game_.args + " --log '" + log_.string() + "' --script '" + script.string() + "'");
  }

  RunResult Railbury(const std::string& args) { return railbury_run::Railbury(dir_, args); }

  nlohmann::json Record() {
    RunResult r = Railbury("--print-record");
    EXPECT_EQ(r.code, 0) << r.output;
    return nlohmann::json::parse(r.output, nullptr, false);
  }

  // Checks one completion's run: it passed, nothing was warned from the game on, and the record
  // holds these tickets, these cards and this many completions of the game. The record, for more
  // checks; empty when the run failed.
  nlohmann::json ExpectCompleted(const RunResult& r, int run, int money, const nlohmann::json& items, int counter) {
    if (r.code != 0) {
      ADD_FAILURE() << "run " << run << " failed: " << Diagnosis(r);
      return nlohmann::json::object();
    }
    for (const std::string& w : GameWarnings()) ADD_FAILURE() << "run " << run << ": " << w;
    nlohmann::json record = Record();
    EXPECT_EQ(record.value("Money", 0), money) << "run " << run;
    EXPECT_EQ(record["Items"], items) << "run " << run << ": the cards";
    EXPECT_EQ(ScoreEntry(record, game_.scene).value("counter", 0), counter) << "run " << run;
    return record;
  }

  // From the menu into the game and out by the back key, then in again and out by the return
  // button: both reach the menu, nothing is warned, and leaving early earns no ticket.
  void ExpectBackKeyAndReturnButtonLeadToTheMenu() {
    const std::string& scene = game_.scene;
    const std::string  script = "expect-log \"Splash: to the lobby\" 12\nwait 0.8\ntap-name PlayButton\n"
                                "expect-log \"Menu post start\" 2\nwait 1\nexpect-scene Menu\n"
                                "tap-name " + scene + "\nexpect-log \"level_start " + scene + "\" 3\nwait 2\n"
                                "key back\nexpect-log \"Menu post start\" 3\nwait 1\nexpect-scene Menu\n"
                                "tap-name " + scene + "\nexpect-log \"level_start " + scene + "\" 3\nwait 1\n"
                                "tap-name ReturnButton\nexpect-log \"Menu post start\" 3\nwait 1\n"
                                "expect-scene Menu\nquit\n";
    RunResult r = RunScript(script, "leave");
    ASSERT_EQ(r.code, 0) << Diagnosis(r);
    for (const std::string& w : GameWarnings()) ADD_FAILURE() << w;
    EXPECT_EQ(Record().value("Money", 0), 30) << "leaving early earns no ticket";
  }

  std::vector<std::string> LogLines() const { return railbury_run::LogLines(log_); }
  std::vector<std::string> GameWarnings() const { return WarningsFrom(LogLines(), game_.scene); }

  // Why a run failed, in a reader's terms: the script's message and what the run dealt.
  std::string Diagnosis(const RunResult& r) const {
    const std::size_t failed = r.output.rfind("Script failed");
    std::string why = failed == std::string::npos ? r.output.substr(r.output.size() > 600 ? r.output.size() - 600 : 0)
                                                  : r.output.substr(failed);
    std::string dealt;
    for (const std::string& line : LogLines())
      for (const std::string& text : game_.dealt)
        if (line.find(text) != std::string::npos) {
          dealt += "  " + line + "\n";
          break;
        }
    if (why.find("no active object named " + game_.scene) != std::string::npos)
      why += "\n(the menu shows " + game_.scene + " only when app/scenes.cpp registers " + game_.registration + ")";
    return why.substr(0, 600) + "\nWhat this run dealt (the script follows its seed's deals):\n" + dealt;
  }

  HeadlessGameSetup     game_;
  std::filesystem::path dir_;
  std::filesystem::path log_;
};

}  // namespace railbury_run
