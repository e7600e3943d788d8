// The showcase played by the headless player at a phone and a tablet size. Screenshots go to
// RAILBURY_SHOTS when it is set (to look at them), otherwise to the test's own folder.
#include <cstdlib>
#include <filesystem>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/render/texture.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/showcase/showcase_scene.h"

namespace {

using namespace engine;

// The tag names the screenshot folder of a size and also decides the name of its test.
struct Size {
  int         width, height;
  const char* tag;
};

class Showcase : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override { dir_ = FreshTestDir("railbury-showcase"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_P(Showcase, ScriptPlaysEveryWidgetAndTakesItsPictures) {
  const Size& size = GetParam();
  // Null when the variable is unset. Each size writes to a folder of its own, so the two runs do
  // not overwrite each other's pictures.
  const char* shots = std::getenv("RAILBURY_SHOTS");
  std::filesystem::path out = shots ? std::filesystem::path(shots) / size.tag : dir_ / "shots";

  Options o;
  o.headless      = true;
  o.width         = size.width;
  o.height        = size.height;
  o.dataDir       = (dir_ / "data").string();
  o.cacheDir      = (dir_ / "cache").string();
  o.picturesDir   = (dir_ / "pictures").string();
  o.script        = std::string(RAILBURY_TEST_DATA) + "/showcase.script";
  o.screenshotDir = out.string();
  showcase::Register();
  ASSERT_TRUE(Application::Start({"railbury-test", "showcase", "0", showcase::kScene, RAILBURY_TEST_ASSETS_DIR}, o));
  // The signal turns red on its trigger, and back by itself.
  GameObject* lamp = nullptr;
  // The script normally ends the run; the limit of 3600 steps stops a script that never quits.
  for (int frame = 0; frame < 3600 && !Application::quitRequested(); ++frame) {
    Application::Step();
    // If the lamp is not found the pointer stays null, and the check after the loop reports it.
    if (frame == 20 && (lamp = GameObject::Find("SignalLamp"))) lamp->GetComponent<Animator>()->SetTrigger("Stop");
  }
  int code = Application::exitCode();
  Application::Shutdown();
  ASSERT_EQ(code, 0) << "the script failed; see the log";
  // Shutdown has ended the scene, so the pointer is only compared here and must not be followed.
  ASSERT_NE(lamp, nullptr);

  bool warned = false, stopped = false;
  for (auto& l : Log::Lines()) {
    if (l.level == LogLevel::Warning) {
      warned = true;
      ADD_FAILURE() << "warning: " << l.text;
    }
    // The whole line must match, so this depends on the event name and the log prefix in the
    // scene.
    stopped |= l.text == "Showcase LampStopped";
  }
  EXPECT_FALSE(warned) << "every picture and figure loads";
  EXPECT_TRUE(stopped);
  for (const char* name : {"showcase.png", "showcase-scrolled.png"}) {
    // The names must match those the script gives its screenshots.
    auto shot = Texture::LoadFile((out / name).string());
    ASSERT_TRUE(shot) << name;
    EXPECT_EQ(shot->width(), size.width);
    EXPECT_EQ(shot->height(), size.height);
  }
}

// Every tag but the first becomes "Tablet". GoogleTest wants unique names, so a third size needs a
// name of its own here.
INSTANTIATE_TEST_SUITE_P(Screens, Showcase,
                         ::testing::Values(Size{1334, 750, "1334x750"}, Size{2048, 1536, "2048x1536"}),
                         [](const auto& info) { return std::string(info.param.tag) == "1334x750" ? "Phone" : "Tablet"; });

}  // namespace
