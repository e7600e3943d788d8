// The game as a parent installs it: `cmake --install` into a prefix and the Debian package
// unpacked into a root, each run from its installed place, and the desktop metadata checked by
// the tools desktops use.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/railbury_run.h"
#include "tests/engine/test_dir.h"

namespace {

namespace fs = std::filesystem;

// The desktop entry and the metainfo file are both installed under this base name, so a change of
// id has to be made here too.
constexpr const char* kAppId = "com.quillory.railbury";

// The code stays -1 when the command did not exit normally, which no expected exit code matches.
struct Shell {
  int         code = -1;
  std::string output;
};

// The redirection is appended to the command text, so in "cd X && cpack ..." it applies to cpack
// alone. stdout is sent to the file first and stderr then follows it; the other order would leave
// stderr out. shell.txt is overwritten by each call, so the text is read back before returning.
Shell Sh(const std::string& command, const fs::path& dir) {
  const fs::path out = dir / "shell.txt";
  const int      status = std::system((command + " > '" + out.string() + "' 2>&1").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, railbury_run::ReadFile(out)};
}

// The installed program from the splash to the menu, headless, on a data folder of its own.
Shell PlayToTheMenu(const fs::path& binary, const fs::path& dir) {
  // The data and cache folders sit under dir, not under the installed tree, so a second call with
  // the same dir continues with the first one's player data.
  const fs::path script = dir / "menu.script";
  std::ofstream(script) << "expect-log \"Lobby\" 15\nwait 1.5\ntap-name PlayButton\nwait 1\nexpect-scene Menu\nquit\n";
  return Sh("SDL_AUDIODRIVER=dummy '" + binary.string() + "' --headless --data-dir '" + (dir / "data").string() +
                 "' --cache-dir '" + (dir / "cache").string() + "' --script '" + script.string() + "'",
             dir);
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = FreshTestDir("railbury-install"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(Installed, TheInstallTreeHoldsEverythingAndItsProgramFindsItsAssets) {
  const fs::path prefix = dir_ / "prefix";
  // This installs from a build tree that must already be built. Everything below needs the prefix,
  // so a failure ends the test here.
  Shell install = Sh("cmake --install '" RAILBURY_BUILD_DIR "' --prefix '" + prefix.string() + "'", dir_);
  ASSERT_EQ(install.code, 0) << install.output;
  const std::string appId = kAppId;
  // The plain literals are wrapped in std::string because a braced list in a range-for needs one
  // element type, and the entries built from appId are already strings.
  for (const std::string& file :
       {std::string("bin/railbury"), std::string("share/railbury/settings.json"), std::string("share/railbury/Icon/railbury_256.png"),
        "share/applications/" + appId + ".desktop", "share/metainfo/" + appId + ".metainfo.xml",
        std::string("share/man/man6/railbury.6"), std::string("share/railbury/screenshots/menu.png"),
        std::string("share/icons/hicolor/48x48/apps/railbury.png"), std::string("share/icons/hicolor/128x128/apps/railbury.png"),
        std::string("share/icons/hicolor/256x256/apps/railbury.png"), std::string("share/icons/hicolor/512x512/apps/railbury.png")})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  EXPECT_FALSE(fs::exists(prefix / "share/railbury/railbury.desktop")) << "the desktop entry lives in applications/";

  Shell played = PlayToTheMenu(prefix / "bin/railbury", dir_);
  EXPECT_EQ(played.code, 0) << played.output;
  // The expected path has its links resolved, since the temporary folder may itself be reached
  // through one. The "looked in" message further down is compared with the path as it was built.
  EXPECT_NE(played.output.find("Settings from " + fs::weakly_canonical(prefix / "share/railbury").string()),
            std::string::npos)
      << played.output;

  // Without its assets it says where it looked, and stops.
  fs::rename(prefix / "share/railbury", prefix / "share/moved");
  Shell lost = PlayToTheMenu(prefix / "bin/railbury", dir_);
  EXPECT_EQ(lost.code, 1) << lost.output;
  // Two places are named, in this order: an assets folder beside the program, then share/railbury
  // next to bin. The rename above empties the second, and the first was never installed.
  EXPECT_NE(lost.output.find("No assets found: looked in " + (prefix / "bin/assets").string() + " and " +
                             (prefix / "share/railbury").string()),
            std::string::npos)
      << lost.output;

  // The desktop's own checks of the entry and the metadata.
  fs::rename(prefix / "share/moved", prefix / "share/railbury");
  Shell desktop = Sh("desktop-file-validate '" + (prefix / ("share/applications/" + appId + ".desktop")).string() + "'", dir_);
  EXPECT_EQ(desktop.code, 0) << desktop.output;
  // The output is searched as well as the exit code, so a reported error fails the test even if
  // the tool returns 0.
  EXPECT_EQ(desktop.output.find("error"), std::string::npos) << desktop.output;
  // --no-net stops the validator from trying the web addresses in the file, so the result does not
  // depend on a connection.
  Shell metainfo = Sh("appstreamcli validate --no-net '" + (prefix / ("share/metainfo/" + appId + ".metainfo.xml")).string() + "'", dir_);
  EXPECT_EQ(metainfo.code, 0) << metainfo.output;

  // The manual page lists every option of --help.
  const std::string page = railbury_run::ReadFile(prefix / "share/man/man6/railbury.6");
  // Manual page source writes a hyphen in an option as \-, and C++ doubles the backslash, so the
  // first entry looks for ".B \-\-headless".
  for (const char* flag : {"\\-\\-headless", "\\-\\-fullscreen", "\\-\\-size WxH", "\\-\\-print\\-record"})
    EXPECT_NE(page.find(std::string(".B ") + flag), std::string::npos) << flag;
}

TEST_F(Installed, TheDebianPackageNeedsOnlyRunTimeLibrariesAndRunsFromItsRoot) {
  // Both the working folder and -B point at the test's folder, so the package lands there and is
  // removed with it.
  Shell pack = Sh("cd '" + dir_.string() + "' && cpack --config '" RAILBURY_BUILD_DIR "/CPackConfig.cmake' -B '" +
                       dir_.string() + "'",
                   dir_);
  ASSERT_EQ(pack.code, 0) << pack.output;
  // Debian names a package file name_version_architecture, so this test expects a build for amd64.
  const fs::path deb = dir_ / ("railbury_" RAILBURY_VERSION_TEXT "_amd64.deb");
  ASSERT_TRUE(fs::exists(deb)) << pack.output;

  Shell depends = Sh("dpkg-deb -f '" + deb.string() + "' Depends", dir_);
  ASSERT_EQ(depends.code, 0);
  // The names are matched as parts of the field, so version limits such as "(>= 2.0)" after them
  // do no harm.
  for (const char* needed : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
                             "libcurl4", "fonts-sil-andika"})
    EXPECT_NE(depends.output.find(needed), std::string::npos) << needed << " in " << depends.output;
  // "-dev" catches a development package of whichever library; the others are tools for building
  // the game, not for playing it.
  for (const char* tool : {"-dev", "cmake", "espeak", "sox", "fluidsynth", "rsvg"})
    EXPECT_EQ(depends.output.find(tool), std::string::npos) << tool << " in " << depends.output;

  const fs::path root = dir_ / "root";
  // -x only unpacks the files: it installs nothing on the system, runs no package scripts and
  // needs no root rights.
  Shell unpacked = Sh("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'", dir_);
  ASSERT_EQ(unpacked.code, 0) << unpacked.output;
  EXPECT_TRUE(fs::exists(root / "usr/share/applications" / (std::string(kAppId) + ".desktop")));
  // The root is not "/", so the program has to find its assets from its own place, usr/bin to
  // usr/share/railbury, and not from a fixed path.
  Shell played = PlayToTheMenu(root / "usr/bin/railbury", dir_);
  EXPECT_EQ(played.code, 0) << played.output;
}

}  // namespace
