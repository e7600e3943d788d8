// "Racing" at a phone, a tablet and a wide phone size, through the race's moments: the start,
// a boost with its steam, the finish and the lose screen. The face, the answer cards and the
// progress strip stay on screen apart from each other and from the drop-down's button; at the
// finish both Varrow and the flag are in view. Screenshots go to RAILBURY_SHOTS when it is set
// (to look at them), otherwise to the test's own folder; the runs must log no warning.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/rect_transform.h"
#include "tests/games/racing/racing_fixture.h"
#include "tests/level/screen_rects.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using screen_rects::Inside;
using screen_rects::Apart;
using screen_rects::Str;

struct Size {
  int         width, height;
  const char* tag;
};


class RacingScreens : public RacingFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    RacingFixture::Configure(o);
  }
  void Shot(const std::string& moment) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    fs::path    file  = (shots ? fs::path(shots) : tempDir_ / "shots") / ("racing_" + moment + "_" + GetParam().tag + ".png");
    bool ok = false, done = false;
    engine::Renderer::RequestScreenshot(file.string(), [&](bool saved) {
      ok   = saved;
      done = true;
    });
    Frames(1);
    ASSERT_TRUE(done && ok) << file;
    auto shot = engine::Texture::LoadFile(file.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), width_);
  }
  static Rect OnScreen(const std::string& name) {
    engine::GameObject* object = Active(name);
    auto*               rt     = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->screenRect() : Rect{};
  }
  // A world box on the screen (pixels, origin bottom-left, as the UI's).
  static Rect ToScreen(Rect world) {
    engine::Camera*    camera = engine::Camera::main();
    const engine::Vec2 a      = camera->WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vec2 b      = camera->WorldToScreenPoint({world.x + world.w, world.y + world.h, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  Rect Screen() const { return {0, 0, float(width_), float(height_)}; }
  void ExpectThePanelInView() {
    const float scale = std::min(float(width_) / 1334, float(height_) / 750);  // the canvas's
    const Rect  strip = OnScreen("RaceProgress"), menu = OnScreen("ReturnButton"), face = OnScreen("Face");
    EXPECT_TRUE(Inside(strip, Screen())) << "the strip " << Str(strip);
    EXPECT_TRUE(Apart(strip, menu)) << "strip " << Str(strip) << ", menu " << Str(menu);
    EXPECT_TRUE(Inside(face, Screen())) << "the face " << Str(face);
    for (int i = 0; i < Racing::kAnswerCount; ++i) {
      const Rect card = OnScreen("Answer" + std::to_string(i));
      EXPECT_TRUE(Inside(card, Screen())) << "Answer" << i << " " << Str(card);
      EXPECT_TRUE(Apart(card, face)) << "Answer" << i << " " << Str(card);
      EXPECT_GE(std::min(card.w, card.h), 90 * scale) << "a finger's size";
      if (i > 0) {
        EXPECT_TRUE(Apart(card, OnScreen("Answer" + std::to_string(i - 1))));
      }
    }
  }
};

TEST_P(RacingScreens, TheStartABoostAndTheFinish) {
  Racing::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Advance(1);
  Shot("start");
  ExpectThePanelInView();
  Right();
  Advance(0.4);
  Shot("boost");
  EXPECT_GT(game->boostSteam->particleCount(), 0) << "the boost's steam";
  AnswerRightEvery(3);
  Shot("finish");
  engine::SkeletonRenderer* figure = Varrow()->gameObject().FindDescendant("Figure")->GetComponent<engine::SkeletonRenderer>();
  const Rect varrow = ToScreen(figure->drawBounds());
  const Rect flag   = ToScreen(engine::GameObject::Find("Flag")->GetComponent<engine::SpriteRenderer>()->worldBounds());
  EXPECT_TRUE(Inside(varrow, Screen())) << "Varrow at the finish " << Str(varrow);
  EXPECT_TRUE(Inside(flag, Screen())) << "the flag " << Str(flag);
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

TEST_P(RacingScreens, TheLoseScreen) {
  Racing::Controller* game = Play();
  Right();
  while (!game->endGame) Advance(1);
  Advance(0.5);
  Shot("lose");
  const Rect panel = OnScreen("LosePanel");
  EXPECT_TRUE(Inside(panel, Screen())) << "the lose panel " << Str(panel);
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

INSTANTIATE_TEST_SUITE_P(Screens, RacingScreens,
                         ::testing::Values(Size{1334, 750, "phone"}, Size{2048, 1536, "tablet"},
                                           Size{2340, 1080, "wide"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
