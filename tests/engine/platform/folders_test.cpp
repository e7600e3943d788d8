/*
 * Checks where Folders places the data, cache and pictures folders: paths given to Init come
 * first, then the XDG settings, then defaults under HOME. The tests set up the environment and any
 * user-dirs.dirs file, call Init, and then ask for the paths. Asking for a folder is also what
 * creates it. HOME points into a fresh test directory, so the tester's real folders stay out of
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/engine/platform/scoped_env.h"
#include "engine/platform/folders.h"
#include "tests/engine/test_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Folders;

// A home of its own for each test, with the XDG variables cleared.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = FreshTestDir("railbury-folders");
    env_.Set("HOME", home_.string());
    // The XDG convention treats an empty variable like one that is not set.
    for (const char* v : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) env_.Set(v, "");
  }
  void TearDown() override { fs::remove_all(home_); }

  std::string At(const std::string& relative) const { return (home_ / relative).string(); }
  void WriteUserDirs(const std::string& configDir, const std::string& text) {
    fs::create_directories(configDir);
    std::ofstream(fs::path(configDir) / "user-dirs.dirs") << text;
  }

  fs::path  home_;
  ScopedEnv env_;
};

TEST_F(FoldersTest, DefaultsUnderHomeCreatedOnFirstUse) {
  Folders::Init("app.id", "", "", "");
  // Init only settles the paths; the folder must not appear before data() is called.
  EXPECT_FALSE(fs::exists(At(".local/share/app.id")));
  EXPECT_EQ(Folders::data(), At(".local/share/app.id"));
  EXPECT_TRUE(fs::is_directory(At(".local/share/app.id")));
  EXPECT_EQ(Folders::cache(), At(".cache/app.id"));
  EXPECT_TRUE(fs::is_directory(At(".cache/app.id")));
  // Pictures belong to the user, so no application id is added here, unlike for data and cache.
  EXPECT_EQ(Folders::pictures(), At("Pictures"));
  EXPECT_TRUE(fs::is_directory(At("Pictures")));
}

TEST_F(FoldersTest, XdgVariablesAndUserDirs) {
  env_.Set("XDG_DATA_HOME", At("xdg/data"));
  env_.Set("XDG_CACHE_HOME", At("xdg/cache"));
  env_.Set("XDG_CONFIG_HOME", At("xdg/config"));
  // Only the last line may count: the second has another key and the third is commented out. $HOME
  // in the value is replaced, so the result is Bilder under the test's home.
  WriteUserDirs(At("xdg/config"),
                "# written by xdg-user-dirs-update\n"
                "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                "#XDG_PICTURES_DIR=\"$HOME/Wrong\"\n"
                "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  Folders::Init("app.id", "", "", "");
  EXPECT_EQ(Folders::data(), At("xdg/data/app.id"));
  EXPECT_EQ(Folders::cache(), At("xdg/cache/app.id"));
  EXPECT_EQ(Folders::pictures(), At("Bilder"));
}

TEST_F(FoldersTest, UserDirsInDefaultConfigWithAbsolutePath) {
  // XDG_CONFIG_HOME is empty here, so the file is looked for under .config in the home.
  WriteUserDirs(At(".config"), "XDG_PICTURES_DIR=\"" + At("photos") + "\"\n");
  Folders::Init("app.id", "", "", "");
  EXPECT_EQ(Folders::pictures(), At("photos"));
}

// The XDG convention: a relative base directory is invalid and ignored.
TEST_F(FoldersTest, RelativeXdgVariableIgnored) {
  env_.Set("XDG_DATA_HOME", "relative/data");
  Folders::Init("app.id", "", "", "");
  EXPECT_EQ(Folders::data(), At(".local/share/app.id"));
}

TEST_F(FoldersTest, OverridesWin) {
  env_.Set("XDG_DATA_HOME", At("xdg/data"));
  WriteUserDirs(At(".config"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  // Overrides are taken as they are, with no "app.id" at the end, although the XDG variable and
  // the user-dirs file both offer another place.
  Folders::Init("app.id", At("mine/data"), At("mine/cache"), At("mine/pictures"));
  EXPECT_EQ(Folders::data(), At("mine/data"));
  EXPECT_EQ(Folders::cache(), At("mine/cache"));
  EXPECT_EQ(Folders::pictures(), At("mine/pictures"));
  EXPECT_TRUE(fs::is_directory(At("mine/pictures")));
  // A place that lost to an override must not be created along the way.
  EXPECT_FALSE(fs::exists(At("xdg/data")));
}

TEST_F(FoldersTest, UncreatableFolderIsAWarning) {
  std::ofstream(home_ / "plainfile") << "x";
  // A folder cannot be made below a regular file, whatever the user's rights. The path is still
  // returned, and the only sign of the failure is the warning.
  Folders::Init("app.id", At("plainfile/data"), "", "");
  EXPECT_EQ(Folders::data(), At("plainfile/data"));
  bool warned = false;
  for (auto& l : engine::Log::Lines())
    warned |= l.level == engine::LogLevel::Warning && l.text.find("data folder " + At("plainfile/data")) != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
