// The user's choices kept across runs in the data folder.
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/folders.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::Preferences;

class PreferencesTest : public EngineFixture {
 protected:
  // The loaded choices live in process-wide state, so they are forgotten here before a later test
  // can read them.
  void TearDown() override {
    Preferences::Forget();
    EngineFixture::TearDown();
  }
  std::filesystem::path File() const { return std::filesystem::path(engine::Folders::dataPath()) / "preferences.json"; }
};

TEST_F(PreferencesTest, ChoicesOutliveTheRunAndMissingOnesGiveTheirDefault) {
  Preferences::Forget();
  EXPECT_FALSE(Preferences::GetBool("fullscreen", false));
  EXPECT_EQ(Preferences::GetNumber("musicVolume", 0.8), 0.8);
  Preferences::SetBool("fullscreen", true);
  Preferences::SetNumber("musicVolume", 0.25);
  ASSERT_TRUE(std::filesystem::exists(File()));
  // A choice reaches the disk as soon as it is set, and no half-finished .tmp sibling stays beside
  // the file.
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));

  Preferences::Forget();  // as the next run finds them
  EXPECT_TRUE(Preferences::GetBool("fullscreen", false));
  EXPECT_EQ(Preferences::GetNumber("musicVolume", 0.8), 0.25);
  EXPECT_EQ(Preferences::GetNumber("fullscreen", 3), 3) << "a value of another type reads as the default";
}

TEST_F(PreferencesTest, ADamagedFileGivesTheDefaultsWithAWarningAndIsReplacedByTheNextChoice) {
  std::filesystem::create_directories(File().parent_path());
  // The text stops inside the word true, so the file as a whole cannot be parsed.
  std::ofstream(File()) << "{\"fullscreen\": tru";
  Preferences::Forget();
  EXPECT_FALSE(Preferences::GetBool("fullscreen", false));
  EXPECT_TRUE(Logged("Preferences unreadable, the defaults are used: " + File().string()));
  Preferences::SetBool("fullscreen", true);
  // Without this the true below could come from memory; forgetting makes the read go to the file,
  // which proves that the damaged text was replaced.
  Preferences::Forget();
  EXPECT_TRUE(Preferences::GetBool("fullscreen", false));
}

}  // namespace
