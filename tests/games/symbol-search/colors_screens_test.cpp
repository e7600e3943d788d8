// "Colors" at a phone, a tablet and a wide phone size, through a puzzle's moments: fresh, a
// selection under way, a right word with the host jumping, and the largest square. The board,
// the word strip and Gandle are wholly in view and clear of each other, of the progress bar and
// of the drop-down's button; each cell is a finger's size. Screenshots go to RAILBURY_SHOTS when
// it is set (to look at them), otherwise to the test's own folder; the run must log no warning.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "level/progress_bar.h"
#include "tests/games/symbol-search/colors_fixture.h"
#include "tests/level/screen_rects.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;

struct Size {
  int         width, height;
  const char* tag;
};

using screen_rects::Apart;
using screen_rects::Inside;
using screen_rects::Str;
using screen_rects::Union;

class ColorsScreens : public ColorsFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    ColorsFixture::Configure(o);
  }
  void Shot(const std::string& moment) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    fs::path file = (shots ? fs::path(shots) : tempDir_ / "shots") / ("colors_" + moment + "_" + GetParam().tag + ".png");
    bool ok = false, done = false;
    engine::Renderer::RequestScreenshot(file.string(), [&](bool saved) {
      ok   = saved;
      done = true;
    });
    Frames(1);
    ASSERT_TRUE(done && ok) << file;
  }
  // What an object and its children draw, on the screen (pixels, origin bottom-left).
  static Rect Drawn(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return {};
    Rect world;
    std::vector<engine::SpriteRenderer*> sprites;
    object->GetComponentsInChildren(sprites);
    for (auto* s : sprites)
      if (s->sprite) world = Union(world, s->worldBounds());
    std::vector<engine::SkeletonRenderer*> figures;
    object->GetComponentsInChildren(figures);
    for (auto* f : figures) world = Union(world, f->drawBounds());
    engine::Camera*    camera = engine::Camera::main();
    const engine::Vec2 a      = camera->WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vec2 b      = camera->WorldToScreenPoint({world.x + world.w, world.y + world.h, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  void CheckLayout() {
    const Rect screen{0, 0, float(width_), float(height_)};
    const Rect board = Drawn("Board"), strip = Drawn("WordStrip"), host = Drawn("Gandle");
    const Rect bar   = Game()->progressBar->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    struct Named {
      const char* name;
      Rect        r;
    } parts[] = {{"board", board}, {"strip", strip}, {"Gandle", host}, {"bar", bar}};
    for (const Named& p : parts) EXPECT_TRUE(Inside(p.r, screen)) << p.name << " " << Str(p.r);
    for (std::size_t a = 0; a < std::size(parts); ++a)
      for (std::size_t b = 0; b < a; ++b)
        EXPECT_TRUE(Apart(parts[a].r, parts[b].r)) << parts[a].name << " " << Str(parts[a].r) << ", " << parts[b].name
                                                   << " " << Str(parts[b].r);
    if (engine::GameObject* menu = Active("OptionsButton")) {
      const Rect button = menu->GetComponent<engine::RectTransform>()->screenRect();
      for (const Named& p : parts) EXPECT_TRUE(Apart(button, p.r)) << "the drop-down's button and the " << p.name;
    }
    const float scale = std::min(float(width_) / 1334, float(height_) / 750);
    const Rect  cell  = Drawn(Crosswords::CellName(0, 0));
    EXPECT_GE(std::min(cell.w, cell.h), 90 * scale) << "a finger's size";
  }
};

TEST_P(ColorsScreens, APuzzlesMoments) {
  Crosswords::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Shot("fresh");
  CheckLayout();

  auto word = LoggedWord();
  ASSERT_TRUE(word);
  const Place middle{(word->first.first + word->second.first) / 2, (word->first.second + word->second.second) / 2};
  Down(word->first);
  Over(middle);
  Shot("selecting");
  Over(word->second);
  Up(word->second);
  ASSERT_EQ(game->correctAnswers, 1);
  Advance(0.35);
  Shot("jump");

  game->currentLevel = int(game->levelGridSize.size()) - 1;
  game->nextLevel();
  Settle();
  Shot("largest");
  EXPECT_TRUE(Logged("square of 6 from 0,0 to 5,5"));
  CheckLayout();
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

INSTANTIATE_TEST_SUITE_P(Screens, ColorsScreens,
                         ::testing::Values(Size{1334, 750, "phone"}, Size{2048, 1536, "tablet"},
                                           Size{2340, 1080, "wide"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
