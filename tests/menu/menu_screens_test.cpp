// The road before a game played by the headless player at a phone and a tablet size, with
// stand-in games so the menu has its buttons and a finished game brings its card. Screenshots
// go to RAILBURY_SHOTS when it is set (to look at them), otherwise to the test's own folder.
#include <cstdlib>
#include <filesystem>

#include "engine/render/texture.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace engine;

struct Size {
  int         width, height;
  const char* tag;
};

class MenuScreens : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override { dir_ = FreshTestDir("railbury-menu-screens"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_P(MenuScreens, ScriptWalksFromTheSplashToTheAlbum) {
  const Size& size  = GetParam();
  const char* shots = std::getenv("RAILBURY_SHOTS");
  std::filesystem::path out = shots ? std::filesystem::path(shots) / size.tag : dir_ / "shots";

  Options o;
  o.headless      = true;
  o.width         = size.width;
  o.height        = size.height;
  o.dataDir       = (dir_ / "data").string();
  o.cacheDir      = (dir_ / "cache").string();
  o.picturesDir   = (dir_ / "pictures").string();
  o.script        = (std::filesystem::path(RAILBURY_TESTS_DIR) / "menu" / "data" / "road.script").string();
  o.screenshotDir = out.string();
  RegisterRoadScenes();
  ASSERT_TRUE(Application::Start({"railbury-test", "road", "0", MenuScenes::kSplash, RAILBURY_ASSETS_DIR}, o));
  for (int frame = 0; frame < 60 * 60 && !Application::quitRequested(); ++frame) {
    Application::Step();
    // A player who has already collected five of Pimsy's cards.
    if (frame == 2) ManagerUser::UserInfo.Items = {0, 1, 2, 3, 18};
  }
  int code = Application::exitCode();
  Application::Shutdown();
  ManagerUser::Forget();
  ASSERT_EQ(code, 0) << "the script failed; see the log";

  for (auto& l : Log::Lines())
    if (l.level == LogLevel::Warning && l.text.rfind("Missing", 0) == 0) ADD_FAILURE() << l.text;
  for (const char* name : {"splash.png", "splash-host.png", "lobby.png", "menu.png", "award.png", "album.png"}) {
    auto shot = Texture::LoadFile((out / name).string());
    ASSERT_TRUE(shot) << name;
    EXPECT_EQ(shot->width(), size.width);
    EXPECT_EQ(shot->height(), size.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreens,
                         ::testing::Values(Size{1334, 750, "1334x750"}, Size{2048, 1536, "2048x1536"}),
                         [](const auto& info) { return std::string(info.param.tag) == "1334x750" ? "Phone" : "Tablet"; });

}  // namespace
