// "Rotation" at a phone, a tablet and a wide phone size: a fresh board, a piece mid-turn and a
// completed picture. The board is wholly in view, clear of the progress bar and of Pimsy, and its
// pieces are a finger's size. Screenshots go to RAILBURY_SHOTS when it is set (to look at them),
// otherwise to the test's own folder; the run must log no warning.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/rect_transform.h"
#include "level/progress_bar.h"
#include "tests/games/rotation/rotation_fixture.h"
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


class RotationScreens : public RotationFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    RotationFixture::Configure(o);
  }
  void Shot(const std::string& moment) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    fs::path file = (shots ? fs::path(shots) : tempDir_ / "shots") / ("rotation_" + moment + "_" + GetParam().tag + ".png");
    bool ok = false, done = false;
    engine::Renderer::RequestScreenshot(file.string(), [&](bool saved) {
      ok   = saved;
      done = true;
    });
    Frames(1);
    ASSERT_TRUE(done && ok) << file;
  }
  // A world box on the screen (pixels, origin bottom-left).
  static Rect ToScreen(Rect world) {
    engine::Camera*    camera = engine::Camera::main();
    const engine::Vec2 a      = camera->WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vec2 b      = camera->WorldToScreenPoint({world.x + world.w, world.y + world.h, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
};

TEST_P(RotationScreens, AFreshBoardATurnAndACompletedPicture) {
  MatchRotation::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Advance(1);
  Shot("fresh");

  const Rect screen{0, 0, float(width_), float(height_)};
  const Rect board = ToScreen(game->backgroundSprite->worldBounds());
  EXPECT_TRUE(Inside(board, screen)) << "the board " << Str(board);
  const Rect bar = game->bar->gameObject().GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_TRUE(Inside(bar, screen)) << "the bar " << Str(bar);
  EXPECT_TRUE(Apart(bar, board)) << "bar " << Str(bar) << ", board " << Str(board);
  const Rect pimsy = ToScreen(engine::GameObject::Find("Pimsy")->GetComponent<engine::SkeletonRenderer>()->drawBounds());
  EXPECT_TRUE(Inside(pimsy, screen)) << "Pimsy " << Str(pimsy);
  EXPECT_TRUE(Apart(pimsy, board)) << "Pimsy " << Str(pimsy) << ", board " << Str(board);
  const float scale = std::min(float(width_) / 1334, float(height_) / 750);  // the canvas's
  for (auto& d : game->divisions) {
    const Rect piece = ToScreen(d->GetComponent<engine::SpriteRenderer>()->worldBounds());
    EXPECT_TRUE(Inside(piece, board)) << d->name() << " " << Str(piece);
    EXPECT_GE(std::min(piece.w, piece.h), 90 * scale) << "a finger's size";
  }

  const int turned = Turned(1) >= 0 ? Turned(1) : Turned(2) >= 0 ? Turned(2) : Turned(3);
  game->rotateSingle(turned);
  Frames(std::max(1, int(game->rotationTime * 60 / 2)));
  Shot("turning");

  SolveAllBut();
  Advance(game->rotationTime + 0.3);
  Shot("complete");
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

INSTANTIATE_TEST_SUITE_P(Screens, RotationScreens,
                         ::testing::Values(Size{1334, 750, "phone"}, Size{2048, 1536, "tablet"},
                                           Size{2340, 1080, "wide"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
