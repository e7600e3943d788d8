// The painting played by the headless player from a script, as `railbury --headless --script`
// plays it: the scene opens after the singletons, the script taps the tools by name, and the
// photo it keeps lands in the pictures folder's Railbury album.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/render/texture.h"
#include "frame/manager_scenes.h"
#include "frame/settings_keys.h"
#include "frame/singletons.h"
#include "games/painting/paint_scene.h"
#include "player/manager_user.h"
#include "tests/engine/test_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PaintScript, AScriptPaintsTakesAPhotoAndKeepsIt) {
  fs::path dir   = FreshTestDir("railbury-paint-script");
  const char* shots = std::getenv("RAILBURY_SHOTS");
  fs::path    out   = shots ? fs::path(shots) : dir / "shots";
  engine::Options o;
  o.headless      = true;
  o.dataDir       = (dir / "data").string();
  o.cacheDir      = (dir / "cache").string();
  o.picturesDir   = (dir / "pictures").string();
  o.script        = (fs::path(RAILBURY_TESTS_DIR) / "games" / "painting" / "data" / "paint.script").string();
  o.screenshotDir = out.string();
  ManagerUser::Forget();
  SettingsKeys::Register();
  engine::SceneManager::Register("PaintBoot", [](engine::Scene&) {
    CreateSingletons();
    ManagerScenes::LoadScene(Paint::kSceneName);
  });
  Paint::RegisterScene();
  ASSERT_TRUE(engine::Application::Start({"railbury-test", "paint", "0", "PaintBoot", RAILBURY_ASSETS_DIR}, o));
  for (int frame = 0; frame < 60 * 60 && !engine::Application::quitRequested(); ++frame) engine::Application::Step();
  int code = engine::Application::exitCode();
  engine::Application::Shutdown();
  ManagerUser::Forget();
  ASSERT_EQ(code, 0) << "the script failed; see the log";

  std::vector<fs::path> kept;
  for (auto& e : fs::directory_iterator(dir / "pictures" / "Railbury")) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].extension(), ".jpg");
  auto photo = engine::Texture::LoadFile(kept[0].string());
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width(), 1334);
  for (const char* name : {"script-painting.png", "script-photo.png", "script-erased.png"})
    EXPECT_TRUE(fs::exists(out / name)) << name;
  fs::remove_all(dir);
}

}  // namespace
