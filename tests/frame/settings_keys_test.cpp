/*
 * Checks the game's settings keys against real settings files by starting the engine through the
 * fixture and reading the values back. GameSettings registers the keys and may write its own
 * settings file while the start options are being filled in. With fileText_ empty the engine picks
 * the file itself; GameSettingsOverride supplies a text of its own. The tests then compare the
 * values and count the warnings in the log.
 */
#include "frame/settings_keys.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/settings.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::Settings;

int Warnings() {
  int n = 0;
  for (auto& l : engine::Log::Lines()) n += l.level == engine::LogLevel::Warning;
  return n;
}

class GameSettings : public EngineFixture {
 protected:
  void Configure(engine::Options& o) override {
    SettingsKeys::Register();
    // An empty text leaves settingsFile as it came, so the engine's own choice of file is tested.
    if (!fileText_.empty()) {
      o.settingsFile = (tempDir_ / "settings.json").string();
      // The unnamed stream closes at the end of this statement, so the text is on disk before the
      // engine reads it.
      std::ofstream(o.settingsFile) << fileText_;
    }
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // Settings is reached through static calls, so what it holds would otherwise carry over into
    // the next test.
    Settings::Clear();
  }
  std::string fileText_;
};

// The shipped file holds exactly the game's keys, each with its default.
TEST_F(GameSettings, ShippedFileMatchesTheKeys) {
  EXPECT_EQ(std::filesystem::path(Settings::loadedFile()).filename(), "settings.json");
  EXPECT_FALSE(Settings::GetBool(SettingsKeys::AnalyticsEnabled));
  EXPECT_FALSE(Settings::GetBool(SettingsKeys::AdvertismentEnabled));
  for (const char* volume : {SettingsKeys::globalSound, SettingsKeys::backgroundMusic, SettingsKeys::narrations,
                             SettingsKeys::effects})
    EXPECT_DOUBLE_EQ(Settings::GetNumber(volume), 1) << volume;
  // No catalogue and no privacy page: a shipped run asks the network for nothing.
  for (const char* address : {SettingsKeys::uriButton, SettingsKeys::uriPopup, SettingsKeys::privacyPolicyUrl})
    EXPECT_EQ(Settings::GetText(address), "") << address;
  EXPECT_EQ(Warnings(), 0);
}

class GameSettingsOverride : public GameSettings {
 protected:
  // Set in the constructor because Configure needs the text during SetUp. One flag and one number
  // are valid; effects holds text where a number belongs.
  GameSettingsOverride() { fileText_ = R"({"AnalyticsEnabled": true, "narrations": 0.5, "effects": "loud"})"; }
};

TEST_F(GameSettingsOverride, FileTurnsAnalyticsOnAndBadValuesKeepDefaults) {
  EXPECT_TRUE(Settings::GetBool(SettingsKeys::AnalyticsEnabled));
  EXPECT_FALSE(Settings::GetBool(SettingsKeys::AdvertismentEnabled)) << "adverts stay off unless turned on";
  EXPECT_DOUBLE_EQ(Settings::GetNumber(SettingsKeys::narrations), 0.5);
  EXPECT_DOUBLE_EQ(Settings::GetNumber(SettingsKeys::effects), 1);
  EXPECT_TRUE(Logged("Setting effects in "));
  // The one warning is for effects; keys left out of the file, such as backgroundMusic, take their
  // defaults without one.
  EXPECT_EQ(Warnings(), 1);
}

}  // namespace
