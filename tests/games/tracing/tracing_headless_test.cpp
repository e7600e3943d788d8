// The tracing game as a child meets it, through the real binary with a fresh data folder: the
// splash, the lobby, the menu's Tracing button. A first run stops at the first form; its log
// gives every form of the game in play order with its segments' centres. A second run traces
// them all from that log (pressing on Segment0, lifting the finger between strokes), once
// skipping a segment, which paints both, and once jumping too far ahead, which paints nothing;
// then the finish screen and Gandle's tracing card on the menu. The record shows one ticket,
// card 14 and the "Tracing" score.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

const fs::path kData = fs::path(RAILBURY_TESTS_DIR) / "games/tracing/data";

struct Point {
  int  x = 0, y = 0;  // reference pixels
  bool jump = false;  // a new stroke follows
};
struct PlannedForm {
  std::string        name;
  std::vector<Point> points;
};

// "Tracing: path K NAME: x,y x,y / x,y ..." lines, in play order.
std::vector<PlannedForm> Plan(const std::string& log) {
  const std::regex         path(R"(Tracing: path [0-9]+ ([a-z]+):(.*)$)");
  std::vector<PlannedForm> forms;
  std::istringstream       lines(log);
  std::string              line;
  std::smatch              m;
  while (std::getline(lines, line)) {
    if (!std::regex_search(line, m, path)) continue;
    PlannedForm form{m[1], {}};
    std::istringstream words(m[2].str());
    std::string        word;
    while (words >> word) {
      if (word == "/") {
        if (!form.points.empty()) form.points.back().jump = true;
        continue;
      }
      Point p;
      if (std::sscanf(word.c_str(), "%d,%d", &p.x, &p.y) == 2) form.points.push_back(p);
    }
    forms.push_back(form);
  }
  return forms;
}

std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// A finger sliding from one centre to the next, a frame for each 24 pixels or less, as a child's
// would: where a later stroke crosses over a segment, the finger still passes the edges of it
// that show.
std::string Slide(Point from, Point to) {
  const int   n = std::max(1, int(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / 24)));
  std::string s;
  for (int k = 1; k <= n; ++k)
    s += "move " + std::to_string(int(std::lround(from.x + (to.x - from.x) * double(k) / n))) + " " +
         std::to_string(int(std::lround(from.y + (to.y - from.y) * double(k) / n))) + "\n";
  return s;
}

// Every form traced: Segment0 pressed, sliding on through the next centres, the finger lifted
// at each stroke's end and put down at the next stroke's start. The first form skips its
// third segment; the second jumps two past the next one before going on in order.
std::string Traces(const std::vector<PlannedForm>& forms) {
  std::ostringstream s;
  for (std::size_t f = 0; f < forms.size(); ++f) {
    const PlannedForm& form = forms[f];
    const std::size_t  n    = form.points.size();
    s << "# " << form.name << "\n";
    if (f > 0) s << "expect-log \"Tracing: form " << form.name << " \" 4\n";
    s << "wait 1.1\npress-name Segment0\n";
    for (std::size_t i = 1; i < n; ++i) {
      const Point& p = form.points[i];
      if (f == 0 && i == 2) {
        s << "# straight on to the fourth segment: the third is painted too\nmove " << At(form.points[3]) << "\n";
        ++i;
        continue;
      }
      if (f == 1 && i == 3 && n > 6)
        s << "# two past the next: paints nothing\nmove " << At(form.points[5]) << "\nmove " << At(form.points[2]) << "\n";
      if (form.points[i - 1].jump) s << "press " << At(p) << "\n";
      else s << Slide(form.points[i - 1], p);
      if (p.jump) s << "release " << At(p) << "\n";
    }
    s << "release " << At(form.points[n - 1]) << "\n";
    s << "expect-log \"Tracing: painted " << n << " of " << n << "\" 1\n";
  }
  return s.str();
}

std::string Commands(const std::string& script) {
  std::istringstream lines(script);
  std::string        line, out;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] != '#') out += line + "\n";
  return out;
}

constexpr const char* kFinish =
    "expect-log \"level_complete Tracing\" 5\n"
    "wait 1\n"
    "expect-scene Tracing\n"                 // the finish screen counts the ticket in over the board
    "expect-log \"Train name: Gandle\" 5\n"  // then the menu opens by itself and hands out the card
    "expect-log \"Menu post start\" 1\n"
    "expect-scene Menu\n"
    "wait 2\n"
    "quit\n";

class TracingHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("railbury-tracing-" + std::to_string(::getpid()));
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
  std::string Diagnosis(const RunResult& r) const {
    const std::size_t failed = r.output.rfind("Script failed");
    std::string why = failed == std::string::npos ? r.output.substr(r.output.size() > 600 ? r.output.size() - 600 : 0)
                                                  : r.output.substr(failed, 600);
    std::istringstream log(ReadFile(log_));
    std::string        lines, line;
    for (int n = 0; std::getline(log, line) && n < 60;)
      if (line.find("Tracing:") != std::string::npos) lines += "  " + line + "\n", ++n;
    if (why.find("no active object named Tracing") != std::string::npos)
      why += "\n(the menu shows Tracing only when app/scenes.cpp registers Tracing::RegisterScene)";
    return why + "\nThis run's forms:\n" + lines;
  }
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

TEST_F(TracingHeadless, EveryFormTracedFromTheLogsPathsEarnsGandlesTracingCard) {
  const std::string road = ReadFile(kData / "road.script");
  ASSERT_FALSE(road.empty());
  RunResult first = Run("plan", road + "quit\n");
  ASSERT_EQ(first.code, 0) << Diagnosis(first);
  const std::vector<PlannedForm> forms = Plan(ReadFile(log_));
  ASSERT_EQ(forms.size(), 6u) << Diagnosis(first);
  const std::string traces = Traces(forms);
  EXPECT_EQ(Commands(ReadFile(kData / "seed7_forms.script")), Commands(traces))
      << "seed7_forms.script no longer follows seed 7's forms; the first run's log gives:\n" << traces;

  RunResult won = Run("traced", road + traces + kFinish);
  ASSERT_EQ(won.code, 0) << Diagnosis(won);
  const std::string log = ReadFile(log_);
  const std::string of = " of " + std::to_string(forms[0].points.size()) + "\n";
  EXPECT_NE(log.find("Tracing: painted 2" + of), std::string::npos) << Diagnosis(won);
  EXPECT_EQ(log.find("Tracing: painted 3" + of), std::string::npos) << "the skip painted two at once";
  EXPECT_NE(log.find("Tracing: painted 4" + of), std::string::npos) << Diagnosis(won);
  EXPECT_NE(log.find("Tracing: segment 5 is too far ahead of 3"), std::string::npos) << Diagnosis(won);
  for (const PlannedForm& form : forms) {
    std::string clip = "Narration: tracing" + form.name;
    clip[18]         = char(std::toupper(clip[18]));
    EXPECT_NE(log.find(clip), std::string::npos) << "each form's name is spoken";
  }
  EXPECT_EQ(WarningsBetween("level_complete Tracing", "Menu post start"), "") << "the finish screen warned";

  nlohmann::json record = Record();
  ASSERT_FALSE(record.is_discarded());
  EXPECT_EQ(record.value("Money", 0), 31) << "one ticket";
  EXPECT_EQ(record["Items"], nlohmann::json::array({14})) << "Gandle's first tracing card";
  int counter = 0;
  for (const auto& s : record.value("Scores", nlohmann::json::array()))
    if (s.value("level", "") == "Tracing") counter = s.value("counter", 0);
  EXPECT_EQ(counter, 1);
}

}  // namespace
