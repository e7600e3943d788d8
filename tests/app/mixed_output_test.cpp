// The game's sound as a child hears it, written by --audio-file from a scripted session: the
// lobby and the menu with their welcome, Memory with its instruction and cheers, the finish
// screen with crowd and coins. Nothing reaches full scale however sounds overlap, and the music
// dips under every spoken line and comes back after it (heard in a run where only the music
// is audible: the speech still plays, silently, so the music still ducks).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "tools/cook/listening.h"

namespace {

namespace fs = std::filesystem;
using railbury_run::ReadFile;

constexpr const char* kTail =
    "expect-log \"level_complete Memory\" 3\n"
    "wait 4\n"
    "quit\n";

struct Spoken {
  double      start = 0;
  std::string clip;
};

struct Session {
  int                 code = -1;
  std::string         output;
  listening::Sound    sound;
  std::vector<Spoken> spoken;
};

class MixedOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("railbury-mix-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string play = ReadFile(fs::path(RAILBURY_TEST_DATA) / "memory_seed7.script");
    std::ofstream(dir_ / "session.script") << play << kTail;
    // The same session with the effects and the speech at volume 0 (the settings' two volume
    // fields feed each other's maximum), so the file holds the music alone.
    std::ifstream  in(fs::path(RAILBURY_ASSETS_DIR) / "settings.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["effects"]     = 0;
    settings["narrations"]  = 0;
    std::ofstream(dir_ / "music_only.json") << settings.dump();
    full_  = Run("full", "");
    music_ = Run("music", "--settings '" + (dir_ / "music_only.json").string() + "'");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static Session Run(const std::string& name, const std::string& extra) {
    Session     s;
    fs::path    run = dir_ / name;
    fs::path    log = run / "log.txt", wav = run / "mix.wav";
    fs::create_directories(run);
    auto r   = railbury_run::Railbury(run, "--headless --lang en --seed 7 --log-times --log '" + log.string() +
                                             "' --script '" + (dir_ / "session.script").string() + "' --audio-file '" +
                                             wav.string() + "' " + extra);
    s.code   = r.code;
    s.output = r.output;
    std::string error;
    if (auto sound = listening::ReadWav(wav.string(), &error)) s.sound = *sound;
    else s.output += "\n" + error;
    std::istringstream lines(ReadFile(log));
    const std::regex   said(R"(^\[([0-9.]+)\] \[info\] Narration: (\w+))");
    std::smatch        m;
    for (std::string line; std::getline(lines, line);)
      if (std::regex_search(line, m, said)) s.spoken.push_back({std::stod(m[1]), m[2]});
    return s;
  }

  static double Rms(const listening::Sound& s, double from, double to) {
    return listening::RmsDb(s, std::size_t(from * s.rate), std::size_t((to - from) * s.rate));
  }

  static inline fs::path dir_;
  static inline Session  full_, music_;
};

TEST_F(MixedOutput, TheSessionIsHeardWholeAndNoSampleReachesFullScale) {
  ASSERT_EQ(full_.code, 0) << full_.output;
  EXPECT_GT(full_.sound.seconds(), 30) << "the file covers the session";
  EXPECT_GE(full_.spoken.size(), 5u) << "welcome, instruction, cheers and the end";
  std::size_t atFull = 0;
  for (float v : full_.sound.samples) atFull += std::fabs(v) >= 32767.0f / 32768;
  EXPECT_EQ(atFull, 0u) << "clipped samples";
  EXPECT_LT(listening::PeakDb(full_.sound), -0.5);
  // Speech on top: the whole mix is about as loud as the narration was cooked.
  EXPECT_GT(listening::IntegratedLoudness(full_.sound), -22);
}

// A cooked narration clip's length, by soxi (a cooking tool, so present wherever the game builds).
double ClipSeconds(const std::string& clip) {
  const fs::path ogg = fs::path(RAILBURY_ASSETS_DIR) / "Narrations" / "en" / (clip + ".ogg");
  std::string    cmd = "soxi -D '" + ogg.string() + "' 2>/dev/null";
  FILE*          p   = popen(cmd.c_str(), "r");
  double         seconds = 0;
  if (p) {
    if (std::fscanf(p, "%lf", &seconds) != 1) seconds = 0;
    pclose(p);
  }
  return seconds;
}

TEST_F(MixedOutput, MusicDipsEightToTwelveDecibelsUnderTheSpeechAndComesBack) {
  ASSERT_EQ(music_.code, 0) << music_.output;
  ASSERT_EQ(music_.spoken.size(), full_.spoken.size()) << "both runs are the same session";
  // Each line's time (to its end, or to the next line that cuts it short) against the music
  // just before it and just after it, once the dip has gone (0.5 s back). The music rises and
  // falls by itself, so the test takes the average over every such pair.
  std::vector<std::pair<double, double>> said;  // start, end
  for (std::size_t i = 0; i < music_.spoken.size(); ++i) {
    const double next = i + 1 < music_.spoken.size() ? music_.spoken[i + 1].start : music_.sound.seconds();
    said.emplace_back(music_.spoken[i].start, std::min(next, music_.spoken[i].start + ClipSeconds(music_.spoken[i].clip)));
  }
  int    pairs = 0;
  double sum   = 0;
  for (std::size_t i = 0; i < said.size(); ++i) {
    const auto [start, end] = said[i];
    if (end - start < 1.5) continue;
    const double during = Rms(music_.sound, start + 0.3, end - 0.1);
    const double quietFrom = i > 0 ? said[i - 1].second + 0.6 : 0.0;  // the previous dip gone
    const double quietTo   = i + 1 < said.size() ? said[i + 1].first : music_.sound.seconds();
    std::vector<std::pair<double, double>> around;
    if (start - quietFrom >= 0.3) around.emplace_back(std::max(quietFrom, start - 1.0), start);
    if (quietTo - (end + 0.6) >= 0.3) around.emplace_back(end + 0.6, std::min(quietTo, end + 1.6));
    for (auto [from, to] : around) {
      const double music = Rms(music_.sound, from, to);
      SCOPED_TRACE(music_.spoken[i].clip + " at " + std::to_string(start) + " s");
      EXPECT_GT(music - during, 4) << "music " << during << " dB under the line, " << music << " dB around it";
      sum += music - during;
      ++pairs;
    }
  }
  ASSERT_GE(pairs, 3) << "the session has lines with music around them";
  RecordProperty("music_dip_db", std::to_string(sum / pairs) + " over " + std::to_string(pairs));
  EXPECT_GE(sum / pairs, 8);
  EXPECT_LE(sum / pairs, 12);
}

}  // namespace
