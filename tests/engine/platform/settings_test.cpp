/*
 * Checks settings from registration to reading: defaults, values from a JSON file, the warnings
 * for bad files, keys and types, and the command-line flag that names another file. Keys and the
 * loaded file are process-wide, so fixtures clear the file around each test while registered keys
 * remain. The usual path is to register keys, write a file, load it and read back; several checks
 * turn on when a warning appears, since values and unknown keys are judged at reading and not at
 * loading. The later tests start the whole application to see which file it picks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/options.h"
#include "engine/platform/settings.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/test_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Settings;

// Counts only warnings that contain the text, so the same words logged at another level do not
// count.
int WarningsWith(const std::string& text) {
  int n = 0;
  for (auto& l : engine::Log::Lines()) n += l.level == LogLevel::Warning && l.text.find(text) != std::string::npos;
  return n;
}

int Warnings() {
  int n = 0;
  for (auto& l : engine::Log::Lines()) n += l.level == LogLevel::Warning;
  return n;
}

// Keys are registered for the whole process, so each test uses names of its own.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestDir("railbury-settings");
    Settings::Clear();  // an earlier test's run left the shipped file loaded
  }
  void TearDown() override {
    Settings::Clear();
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& text, const std::string& name = "settings.json") {
    std::string path = (dir_ / name).string();
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the caller loads the path.
    std::ofstream(path) << text;
    return path;
  }
  fs::path dir_;
};

TEST_F(SettingsTest, FileValuesReplaceDefaultsAndMissingKeysKeepThem) {
  Settings::RegisterBool("FileFlag", false);
  Settings::RegisterInt("FileCount", 3);
  Settings::RegisterNumber("FileVolume", 1);
  Settings::RegisterText("FileAddress", "https://example.invalid/a");
  // No file in this test mentions this key, so it shows a default surviving a load.
  Settings::RegisterBool("FileAbsent", true);
  // Before any file every key reads its default.
  EXPECT_EQ(Settings::GetInt("FileCount"), 3);
  EXPECT_TRUE(Settings::GetBool("FileAbsent"));

  std::string path = Write(R"({"FileFlag": true, "FileCount": 7, "FileVolume": 0.25,
                               "FileAddress": "https://example.invalid/b"})");
  ASSERT_TRUE(Settings::Load(path));
  EXPECT_EQ(Settings::loadedFile(), path);
  EXPECT_TRUE(Settings::GetBool("FileFlag"));
  EXPECT_EQ(Settings::GetInt("FileCount"), 7);
  EXPECT_DOUBLE_EQ(Settings::GetNumber("FileVolume"), 0.25);
  EXPECT_DOUBLE_EQ(Settings::GetNumber("FileCount"), 7) << "a whole number reads as a number too";
  EXPECT_EQ(Settings::GetText("FileAddress"), "https://example.invalid/b");
  EXPECT_TRUE(Settings::GetBool("FileAbsent"));
  EXPECT_EQ(Warnings(), 0);

  // Another file replaces the first entirely; clearing goes back to the defaults.
  ASSERT_TRUE(Settings::Load(Write(R"({"FileCount": 9})", "other.json")));
  EXPECT_EQ(Settings::GetInt("FileCount"), 9);
  // The first file made this true; the second leaves it out, so it reads its default again and the
  // two files are not merged.
  EXPECT_FALSE(Settings::GetBool("FileFlag"));
  Settings::Clear();
  EXPECT_EQ(Settings::GetInt("FileCount"), 3);
  EXPECT_TRUE(Settings::loadedFile().empty());
}

// A value of the wrong type is a warning naming the key, and the default stands.
TEST_F(SettingsTest, WrongTypesWarnAndKeepTheDefault) {
  struct Case {
    const char* key;
    Settings::Type type;
    // Raw JSON text pasted in as the value, so text values carry their own quotes.
    const char* json;
  };
  // Near misses are refused rather than converted: 1 is no bool, 2.5 is no whole number, and
  // 4000000000 is whole but above 2147483647, the largest 32-bit int.
  const std::vector<Case> cases = {
      {"TypedFlag", Settings::Type::Bool, "1"},
      {"TypedFlagText", Settings::Type::Bool, "\"true\""},
      {"TypedCount", Settings::Type::Int, "2.5"},
      {"TypedHuge", Settings::Type::Int, "4000000000"},
      {"TypedVolume", Settings::Type::Number, "\"loud\""},
      {"TypedVolumeNull", Settings::Type::Number, "null"},
      {"TypedAddress", Settings::Type::Text, "3"},
      {"TypedAddressList", Settings::Type::Text, "[\"a\"]"},
  };
  std::string text = "{";
  for (auto& c : cases) {
    switch (c.type) {
      case Settings::Type::Bool: Settings::RegisterBool(c.key, true); break;
      case Settings::Type::Int: Settings::RegisterInt(c.key, 5); break;
      case Settings::Type::Number: Settings::RegisterNumber(c.key, 0.5); break;
      case Settings::Type::Text: Settings::RegisterText(c.key, "fallback"); break;
    }
    // The text starts as a lone brace, so a length above 1 means a pair is already there and a
    // comma is due.
    text += std::string(text.size() > 1 ? "," : "") + "\"" + c.key + "\": " + c.json;
  }
  ASSERT_TRUE(Settings::Load(Write(text + "}")));
  for (auto& c : cases) {
    SCOPED_TRACE(c.key);
    switch (c.type) {
      case Settings::Type::Bool: EXPECT_TRUE(Settings::GetBool(c.key)); break;
      case Settings::Type::Int: EXPECT_EQ(Settings::GetInt(c.key), 5); break;
      case Settings::Type::Number: EXPECT_DOUBLE_EQ(Settings::GetNumber(c.key), 0.5); break;
      case Settings::Type::Text: EXPECT_EQ(Settings::GetText(c.key), "fallback"); break;
    }
    // The " in " after the key ends the name; without it TypedFlag would also count the warning
    // for TypedFlagText.
    EXPECT_EQ(WarningsWith(std::string("Setting ") + c.key + " in "), 1) << "warned once, at the first read";
  }
}

TEST_F(SettingsTest, UnknownKeysWarnOnceWhenTheSettingsAreRead) {
  Settings::RegisterBool("KnownFlag", false);
  ASSERT_TRUE(Settings::Load(Write(R"({"KnownFlag": true, "Misspeled": 1, "Other": "x"})")));
  EXPECT_EQ(Warnings(), 0) << "nothing is judged before the program reads a setting";
  EXPECT_TRUE(Settings::GetBool("KnownFlag"));
  // The second read shows that the unknown keys are not reported again.
  EXPECT_TRUE(Settings::GetBool("KnownFlag"));
  EXPECT_EQ(WarningsWith("Unknown setting Misspeled"), 1);
  EXPECT_EQ(WarningsWith("Unknown setting Other"), 1);
  // Just the two unknown keys: the registered one adds no warning.
  EXPECT_EQ(Warnings(), 2);
}

// Loading first and registering later must work, because the file's values are kept even for keys
// that nobody has registered yet.
TEST_F(SettingsTest, KeyRegisteredAfterReadingTakesItsFileValue) {
  ASSERT_TRUE(Settings::Load(Write(R"({"LateNumber": 4, "LateFlag": "yes"})")));
  Settings::RegisterNumber("LateNumber", 1);
  EXPECT_DOUBLE_EQ(Settings::GetNumber("LateNumber"), 4);
  // LateFlag was still unregistered at the read above, so that read's lines are cleared before the
  // flag's own warning is counted.
  engine::Log::Clear();
  Settings::RegisterBool("LateFlag", false);
  // The file holds the text "yes", which is no bool, so the late key falls back to its default
  // with the same warning as an early one.
  EXPECT_FALSE(Settings::GetBool("LateFlag"));
  EXPECT_EQ(WarningsWith("Setting LateFlag in "), 1);
}

TEST_F(SettingsTest, BadFilesWarnAndEveryKeyHasItsDefault) {
  Settings::RegisterInt("BadFileCount", 2);
  struct Case {
    const char* what;
    std::string path;
    const char* warning;
  };
  // The broken and array files are written while this list is built; absent.json is only named,
  // never written.
  const std::vector<Case> cases = {
      {"missing", (dir_ / "absent.json").string(), "Settings file not found: "},
      {"broken", Write("{\"BadFileCount\": 5,", "broken.json"), "Settings file is not a JSON object: "},
      {"not an object", Write("[1, 2]", "array.json"), "Settings file is not a JSON object: "},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A good file goes in before each bad one. Its 8 differs from the default 2, so the read below
    // can tell a dropped value from one left over.
    ASSERT_TRUE(Settings::Load(Write(R"({"BadFileCount": 8})", "good.json")));
    // Each case must find exactly one warning of its own.
    engine::Log::Clear();
    EXPECT_FALSE(Settings::Load(c.path));
    EXPECT_EQ(WarningsWith(c.warning + c.path), 1);
    EXPECT_EQ(Settings::GetInt("BadFileCount"), 2) << "the previous file's value is gone";
    EXPECT_TRUE(Settings::loadedFile().empty());
  }
}

TEST_F(SettingsTest, ReadingUnregisteredOrMistypedKeysWarns) {
  Settings::RegisterNumber("AskedVolume", 0.75);
  // A key nobody registered has no default to give, so the read returns false and warns.
  EXPECT_FALSE(Settings::GetBool("NeverRegistered"));
  EXPECT_EQ(WarningsWith("Setting not registered: NeverRegistered"), 1);
  // A read of the wrong type gives that type's empty value, not a conversion of 0.75.
  EXPECT_EQ(Settings::GetText("AskedVolume"), "");
  EXPECT_EQ(Settings::GetInt("AskedVolume"), 0) << "a number is not read as a whole number";
  // Two mistyped reads, two warnings: unlike a bad value in the file, a wrong call is reported
  // each time.
  EXPECT_EQ(WarningsWith("Setting AskedVolume is a number"), 2);
  EXPECT_DOUBLE_EQ(Settings::GetNumber("AskedVolume"), 0.75);
}

TEST(SettingsFlag, ParsedAsAnEngineFlag) {
  const char* argv[] = {"railbury", "--settings", "/tmp/s.json", "--headless"};
  engine::ParsedOptions parsed = engine::ParseOptions(4, argv);
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.settingsFile, "/tmp/s.json");
  // The flag comes last with nothing after it, which is an error and not an empty path.
  const char* missing[] = {"railbury", "--settings"};
  EXPECT_EQ(engine::ParseOptions(2, missing).error, "--settings needs a value");
  EXPECT_NE(engine::OptionsHelp("railbury").find("--settings FILE"), std::string::npos);
}

// Application::Start reads the assets' settings.json, or the --settings file in its place.
class SettingsAtStart : public EngineFixture {
 protected:
  // The key is registered and the file written before the application starts, so the options
  // already name a file that exists.
  void Configure(engine::Options& o) override {
    Settings::RegisterNumber("StartVolume", 1);
    if (useFile_) {
      std::string path = (tempDir_ / "override.json").string();
      std::ofstream(path) << R"({"StartVolume": 0.3})";
      o.settingsFile = path;
    }
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The file loaded at start would otherwise stay in place for the tests that follow.
    Settings::Clear();
  }
  bool useFile_ = false;
};

TEST_F(SettingsAtStart, ShippedFileByDefault) {
  EXPECT_EQ(fs::path(Settings::loadedFile()), fs::path(RAILBURY_ASSETS_DIR) / "settings.json");
  // The shipped file leaves this key at its default; the override test below reads 0.3 for the
  // same key.
  EXPECT_DOUBLE_EQ(Settings::GetNumber("StartVolume"), 1);
}

class SettingsOverride : public SettingsAtStart {
 protected:
  // The choice is made in the constructor because googletest calls SetUp after it, and Configure
  // has to see the flag by then.
  SettingsOverride() { useFile_ = true; }
};

TEST_F(SettingsOverride, FlagReplacesTheShippedFile) {
  EXPECT_EQ(Settings::loadedFile(), (tempDir_ / "override.json").string());
  EXPECT_DOUBLE_EQ(Settings::GetNumber("StartVolume"), 0.3);
  EXPECT_TRUE(Logged("Settings from " + (tempDir_ / "override.json").string()));
}

}  // namespace

namespace {

// Assets with no settings file of their own are fine; a --settings file that is not there is not.
TEST(SettingsFiles, OnlyAMissingFlagFileIsAWarning) {
  // Starts and stops the application twice over assets that have no settings file, once without
  // the flag and once with a flag naming an absent file. Only the second run may warn.
  fs::path dir = FreshTestDir("railbury-settings-files");
  struct Case {
    const char* what;
    std::string flagFile;
    int         warnings;
  };
  const std::vector<Case> cases = {{"assets without one", "", 0},
                                   {"flag file missing", (dir / "absent.json").string(), 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first run's lines must not count towards the second.
    engine::Log::Clear();
    engine::Options o;
    o.headless     = true;
    o.dataDir      = (dir / "data").string();
    o.settingsFile = c.flagFile;
    ASSERT_TRUE(engine::Application::Start({"railbury-test", "test", "0", "", RAILBURY_TEST_ASSETS_DIR}, o));
    engine::Application::Shutdown();
    // Counts every warning from start to shutdown, so the first case also shows that the whole run
    // is quiet.
    EXPECT_EQ(Warnings(), c.warnings);
    if (c.warnings) {
      EXPECT_EQ(WarningsWith("Settings file not found: " + c.flagFile), 1);
    }
    // A missing file leaves no path behind, whether or not it was asked for.
    EXPECT_TRUE(Settings::loadedFile().empty());
  }
  fs::remove_all(dir);
}

}  // namespace
