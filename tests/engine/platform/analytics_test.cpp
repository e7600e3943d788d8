/*
 * Checks that each analytics event becomes one JSON line in a file, or only a log line while debug
 * mode is on. Debug mode is the state after every start, so a test that expects a file has to call
 * SetDebugMode(false) before it sends anything. The events are then read back with FileLines and
 * compared field by field, while the log shows what was reported.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/analytics.h"
#include "engine/platform/folders.h"
#include "tests/engine/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Analytics;

// 2024-05-01T09:30:00.250Z: digits where the pattern has 9, the rest as it stands.
bool IsUtcTimestamp(const std::string& text) {
  const std::string pattern = "9999-99-99T99:99:99.999Z";
  if (text.size() != pattern.size()) return false;
  // The equal sizes checked above let one index serve both strings. The cast is needed because
  // isdigit is undefined for negative char values.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
  return true;
}

class AnalyticsTest : public EngineFixture {
 protected:
  // The ordered JSON type keeps the keys as they stand in the file, which the check for "time" in
  // first place relies on. With exceptions off, a malformed line becomes a discarded value that
  // fails is_object() instead of ending the test with a throw.
  std::vector<nlohmann::ordered_json> FileLines() const {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(Analytics::filePath());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    return out;
  }
  void SendOneOfEach() {
    Analytics::GameStart();
    Analytics::LevelStart("Memory");
    Analytics::LevelComplete("Memory");
    Analytics::AdvertStart(false);
  }
};

TEST_F(AnalyticsTest, EnabledAppendsOneJsonLinePerEventInTheDataFolder) {
  EXPECT_EQ(fs::path(Analytics::filePath()), fs::path(engine::Folders::data()) / "analytics.jsonl");
  Analytics::SetDebugMode(false);
  SendOneOfEach();
  Analytics::LevelStart("Counting");

  struct Want {
    const char* event;
    const char* scene;  // null: the event has none
  };
  const std::vector<Want> want = {{"game_start", nullptr},
                                  {"level_start", "Memory"},
                                  {"level_complete", "Memory"},
                                  {"advert_start", nullptr},
                                  {"level_start", "Counting"}};
  auto lines = FileLines();
  // This must stop the test on a mismatch, since the loop uses the index of want for lines too.
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& line = lines[i];
    ASSERT_TRUE(line.is_object());
    EXPECT_EQ(line.begin().key(), "time") << "time comes first";
    EXPECT_TRUE(IsUtcTimestamp(line.value("time", ""))) << line.dump();
    EXPECT_EQ(line.value("event", ""), want[i].event);
    if (want[i].scene) EXPECT_EQ(line.value("scene", ""), want[i].scene);
    else EXPECT_FALSE(line.contains("scene"));
  }
  // The fallback is the opposite of the expected value, so a missing "rewarded" key fails as well.
  EXPECT_EQ(lines[3].value("rewarded", true), false);
  EXPECT_TRUE(Logged("Analytics: level_complete Memory"));
}

TEST_F(AnalyticsTest, DebugModeIsTheStartingStateAndOnlyLogs) {
  EXPECT_TRUE(Analytics::debugMode());
  SendOneOfEach();
  EXPECT_FALSE(fs::exists(Analytics::filePath()));
  for (const char* line : {"Analytics (debug): game_start", "Analytics (debug): level_start Memory",
                           "Analytics (debug): level_complete Memory", "Analytics (debug): advert_start"})
    EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(AnalyticsTest, AnEarlierRunsFileIsKeptAndAppendedTo) {
  Analytics::SetDebugMode(false);
  Analytics::GameStart();
  // Stopping and starting again plays a second run. It has to be given the same data folder, or
  // the new event would land in another file.
  engine::Application::Shutdown();
  engine::AppInfo info{"railbury-test", "Railbury test", "0", "", RAILBURY_ASSETS_DIR};
  engine::Options o;
  o.headless = true;
  o.dataDir  = (tempDir_ / "data").string();
  ASSERT_TRUE(engine::Application::Start(info, o));
  EXPECT_TRUE(Analytics::debugMode()) << "each run starts in debug mode";
  Analytics::SetDebugMode(false);
  Analytics::AdvertStart(true, "Menu");
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].value("event", ""), "game_start");
  EXPECT_EQ(lines[1].value("scene", ""), "Menu");
  EXPECT_EQ(lines[1].value("rewarded", false), true);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsOneWarningAndTheGameGoesOn) {
  // Opening a folder for writing fails whatever rights the user has, so this also works when the
  // tests run as root.
  fs::create_directories(Analytics::filePath());  // a folder where the file should be
  Analytics::SetDebugMode(false);
  SendOneOfEach();
  int warnings = 0;
  for (auto& l : engine::Log::Lines())
    warnings += l.level == engine::LogLevel::Warning && l.text == "Analytics file cannot be written: " + Analytics::filePath();
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Logged("Analytics: advert_start"));
}

}  // namespace
