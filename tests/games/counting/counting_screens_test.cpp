// "Counting" at a phone, a tablet and a wide phone size, through a train's moments: arriving,
// standing, leaving fast once answered. The standing train is wholly in view and clear of the
// progress bar and of the answer buttons, which stay on screen apart from each other.
// Screenshots go to RAILBURY_SHOTS when it is set (to look at them), otherwise to the test's own
// folder; the run must log no warning.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/rect_transform.h"
#include "level/progress_bar.h"
#include "tests/games/counting/counting_fixture.h"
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

Rect Union(Rect a, Rect b) {
  if (a.w <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

class CountingScreens : public CountingFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    CountingFixture::Configure(o);
  }
  void Shot(const std::string& moment) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    fs::path    file  = (shots ? fs::path(shots) : tempDir_ / "shots") / ("counting_" + moment + "_" + GetParam().tag + ".png");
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
    EXPECT_EQ(shot->height(), height_);
  }
  // The train's drawn box on the screen (pixels, origin bottom-left).
  static Rect TrainOnScreen() {
    engine::GameObject* train  = engine::GameObject::Find("Train");
    engine::Camera*     camera = engine::Camera::main();
    Rect                world;
    std::vector<engine::SpriteRenderer*> sprites;
    train->GetComponentsInChildren(sprites);
    for (auto* s : sprites) world = Union(world, s->worldBounds());
    std::vector<engine::SkeletonRenderer*> figures;
    train->GetComponentsInChildren(figures);
    for (auto* f : figures) world = Union(world, f->drawBounds());
    const engine::Vec2 a = camera->WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vec2 b = camera->WorldToScreenPoint({world.x + world.w, world.y + world.h, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  static Rect OnScreen(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto*               rt     = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->screenRect() : Rect{};
  }
};

TEST_P(CountingScreens, ATrainsMoments) {
  Counting::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Advance(1.2);
  Shot("arriving");
  UntilStanding();
  Advance(0.5);
  Shot("standing");

  const Rect screen{0, 0, float(width_), float(height_)};
  const Rect train = TrainOnScreen();
  EXPECT_TRUE(Inside(train, screen)) << "the standing train " << Str(train);
  const Rect bar = game->progressBar->gameObject().GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_TRUE(Inside(bar, screen)) << "the bar " << Str(bar);
  EXPECT_TRUE(Apart(bar, train)) << "bar " << Str(bar) << ", train " << Str(train);
  for (int i = 0; i < Counting::kAnswerCount; ++i) {
    const Rect button = OnScreen("Answer" + std::to_string(i));
    EXPECT_TRUE(Inside(button, screen)) << "Answer" << i << " " << Str(button);
    EXPECT_TRUE(Apart(button, train)) << "Answer" << i << " " << Str(button) << ", train " << Str(train);
    const float scale = std::min(float(width_) / 1334, float(height_) / 750);  // the canvas's
    EXPECT_GE(button.w, 90 * scale) << "a finger's size";
    if (i > 0) {
      EXPECT_TRUE(Apart(button, OnScreen("Answer" + std::to_string(i - 1))));
    }
  }

  Press(RightField());
  Advance(game->trainWaitTime - 0.5 + 0.4);  // the stand's end, then a little of the fast departure
  Shot("leaving_fast");
  EXPECT_GT(TrainX(), 0);
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

INSTANTIATE_TEST_SUITE_P(Screens, CountingScreens,
                         ::testing::Values(Size{1334, 750, "phone"}, Size{2048, 1536, "tablet"},
                                           Size{2340, 1080, "wide"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
