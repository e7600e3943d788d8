// What a program needs of the place it runs from: its assets beside it (a build folder) or in an
// installed tree, and a first window that fits the display it opens on.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/asset_folder.h"
#include "engine/platform/window_fit.h"
#include "tests/engine/test_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::FindAssetFolder;

TEST(AssetFolder, BesideTheProgramThenTheInstalledShareFolderAndSaysWhereItLooked) {
  const fs::path root = FreshTestDir("railbury-assets");
  fs::create_directories(root / "usr" / "bin");
  const std::string bin = (root / "usr" / "bin").string();

  engine::AssetFolderSearch none = FindAssetFolder(bin, "railbury");
  EXPECT_TRUE(none.found.empty());
  EXPECT_EQ(none.looked, (std::vector<std::string>{(root / "usr/bin/assets").string(),
                                                    (root / "usr/share/railbury").string()}));

  fs::create_directories(root / "usr" / "share" / "railbury");
  EXPECT_EQ(FindAssetFolder(bin, "railbury").found, (root / "usr/share/railbury").string()) << "installed";
  EXPECT_TRUE(FindAssetFolder(bin, "other").found.empty()) << "by the program's own id";

  fs::create_directories(root / "usr" / "bin" / "assets");
  EXPECT_EQ(FindAssetFolder(bin, "railbury").found, (root / "usr/bin/assets").string()) << "a build folder first";
  fs::remove_all(root);
}

TEST(WindowFit, TheReferenceShapeWithinNineTenthsOfTheUsableAreaAndNeverBelowTheMinimum) {
  struct Case {
    int usableW, usableH, width, height;
  } cases[] = {
      {1366, 740, 1184, 666},    // a small laptop under its panel: the window and its title bar fit
      {1920, 1050, 1680, 945},   // height-bound
      {1280, 1024, 1152, 648},   // width-bound (5:4)
      {3840, 2112, 3379, 1900},  // a large display
      {400, 300, 480, 270},      // smaller than the minimum
  };
  for (const Case& c : cases) {
    engine::WindowSize size = engine::FitWindow(c.usableW, c.usableH);
    EXPECT_EQ(size.width, c.width) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(size.height, c.height) << c.usableW << "x" << c.usableH;
  }
}

}  // namespace
