// Pictures of the drop-down menu, the congratulation overlay and the finish screen at a phone
// and a tablet size, to look at: into RAILBURY_SHOTS when it is set (desplegable_*.png,
// congratulations_*.png, finish_*.png), otherwise into the test's own folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/level/game_run_fixture.h"

namespace {

// The tag ends up in the picture's file name and also selects the name of the test instance at the
// bottom.
struct Size {
  int         width, height;
  const char* tag;
};

class LevelScreens : public GameRunFixture, public ::testing::WithParamInterface<Size> {
 protected:
  // The size is set in the constructor because gtest runs it before SetUp.
  LevelScreens() {
    width_  = GetParam().width;
    height_ = GetParam().height;
  }

  // Takes a picture of the current frame and reads it back to check that it was written at the
  // requested size; what it shows is left to the eye. The checks don't stop the test, so one bad
  // picture doesn't cost the later ones.
  std::filesystem::path Shot(const std::string& what) {
    const char*           env = std::getenv("RAILBURY_SHOTS");
    std::filesystem::path dir = env ? std::filesystem::path(env) : tempDir_ / "shots";
    std::filesystem::create_directories(dir);
    std::filesystem::path path = dir / (what + "_" + GetParam().tag + ".png");
    bool                  ok   = false;
    // The callback writes to a local variable, so the frame that completes the request has to run
    // before this function returns.
    engine::Renderer::RequestScreenshot(path.string(), [&](bool done) { ok = done; });
    Frames(1);
    EXPECT_TRUE(ok) << path;
    auto picture = engine::Texture::LoadFile(path.string());
    EXPECT_TRUE(picture) << path;
    if (picture) {
      EXPECT_EQ(picture->width(), width_);
      EXPECT_EQ(picture->height(), height_);
    }
    return path;
  }
};

// Walks one run through the screens in the order a player meets them. The waits let each screen
// reach the state to be pictured, so the order and the times belong together.
TEST_P(LevelScreens, DropDownOverlayAndFinishScreen) {
  // The main menu's look: a camera over the menu's picture, nothing of a game.
  engine::SceneManager::Register("ShotMenu", [](engine::Scene&) {
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->transform().SetLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 3.75f;
    auto* picture = engine::GameObject::Create("Backdrop");
    auto* art     = picture->AddComponent<engine::SpriteRenderer>();
    art->sprite   = engine::Resources::LoadSprite("Town/menu");
    if (art->sprite) {
      // An orthographicSize of 3.75 is half the view's height, so the picture is scaled to 7.5
      // units: one 15 units high gets a scale of 0.5.
      float s = 7.5f / art->sprite->bounds().h;
      picture->transform().SetLocalScale({s, s, 1});
    }
  });
  Boot();
  ManagerScenes::LoadScene("ShotMenu");
  Frames(2);
  Tap("OptionsButton");
  Advance(0.5);
  Shot("desplegable_menu");

  TestLevel::Controller* level = PlayLevel({.backdrop = "Town/lobby"});
  ASSERT_NE(level, nullptr);
  Advance(0.6);
  Shot("desplegable_game");

  level->AddScore(40);
  Advance(1.0);
  Shot("congratulations");
  // Gives the congratulation time to go before the finish screen is pictured.
  Advance(2);

  ManagerUser::ScoreLevel(1, "TestLevel");
  ManagerUser::ScoreLevel(1, "TestLevel");
  level->End();
  Frames(1);
  Advance(1.1);
  Shot("finish_ticket");
  // The same finish screen, pictured again 1.6 s later.
  Advance(1.6);
  Shot("finish_replay");

  // Shot can't notice a missing picture inside a screen, as the file would still have the right
  // size. The log is searched once at the end, which covers the screens shown before.
  for (auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Warning && line.text.find("UI/") != std::string::npos)
      ADD_FAILURE() << "missing picture: " << line.text;
}

// A third size would need its own name in this lambda: it would be called Tablet too, and gtest
// refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Screens, LevelScreens,
                         ::testing::Values(Size{1334, 750, "1334x750"}, Size{2048, 1536, "2048x1536"}),
                         [](const auto& info) { return std::string(info.param.tag) == "1334x750" ? "Phone" : "Tablet"; });

}  // namespace
