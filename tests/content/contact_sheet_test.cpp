// The contact sheet of every shared picture, at the reference screen: each picture and figure
// loads without a warning. The picture goes to RAILBURY_SHOTS when it is set (to look at it),
// otherwise to the test's own folder.
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/content/contact_sheet_scene.h"
#include "tests/engine/test_dir.h"
#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(ContactSheet, EverySharedPictureAndFigureLoads) {
  const std::filesystem::path dir   = FreshTestDir("railbury-contact-sheet");
  const char*                 shots = std::getenv("RAILBURY_SHOTS");
  const std::filesystem::path out   = (shots ? std::filesystem::path(shots) : dir) / "contact_sheet.png";

  Options o;
  o.headless    = true;
  o.width       = 1334;
  o.height      = 750;
  o.dataDir     = (dir / "data").string();
  o.cacheDir    = (dir / "cache").string();
  o.picturesDir = (dir / "pictures").string();
  contact_sheet::Register();
  ASSERT_TRUE(Application::Start({"railbury-test", "contact sheet", "0", contact_sheet::kScene, RAILBURY_ASSETS_DIR}, o));
  for (int i = 0; i < 40; ++i) Application::Step();  // the figures move into their animations
  bool saved = false;
  Renderer::RequestScreenshot(out.string(), [&](bool ok) { saved = ok; });
  for (int i = 0; i < 2; ++i) Application::Step();
  Application::Shutdown();

  for (auto& l : Log::Lines())
    if (l.level == LogLevel::Warning) ADD_FAILURE() << "warning: " << l.text;
  EXPECT_TRUE(saved);
  auto shot = Texture::LoadFile(out.string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1334);
  if (!shots) std::filesystem::remove_all(dir);
}

}  // namespace
