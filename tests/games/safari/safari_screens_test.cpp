// "Safari" at a phone, a tablet and a wide phone size: the album, the target's camera and the
// corner buttons along the top, on screen and apart; every hiding spot on screen; every animal,
// fully out at every spot, in view, clear of the top row, with a touch area a finger can find.
// Screenshots of animals out, a photo's flash and the album filling go to RAILBURY_SHOTS when it
// is set (to look at them), otherwise to the test's own folder; the run must log no warning.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_drawing.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/games/safari/safari_fixture.h"
#include "tests/level/screen_rects.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using screen_rects::Inside;
using screen_rects::Apart;
using screen_rects::Str;
using engine::Vec2;

struct Size {
  int         width, height;
  const char* tag;
};


class SafariScreens : public SafariFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    SafariFixture::Configure(o);
  }
  void Shot(const std::string& moment) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    fs::path    file  = (shots ? fs::path(shots) : tempDir_ / "shots") / ("safari_" + moment + "_" + GetParam().tag + ".png");
    bool ok = false, done = false;
    engine::Renderer::RequestScreenshot(file.string(), [&](bool saved) {
      ok   = saved;
      done = true;
    });
    Step();
    ASSERT_TRUE(done && ok) << file;
    auto shot = engine::Texture::LoadFile(file.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), width_);
  }
  static Rect OnScreen(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto*               rt     = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->screenRect() : Rect{};
  }
  // Where a local rectangle of that object lies on the screen.
  static Rect ScreenBox(engine::RectTransform& rt, Rect local) {
    const Vec2 a = rt.LocalToScreenPoint({local.x, local.y});
    const Vec2 b = rt.LocalToScreenPoint({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // The figure's drawn box at spot k.
  static Rect FigureOnScreen(Safari::Spot& spot) {
    engine::SkeletonGraphic* g = spot.graphic.Get();
    const Rect local = engine::TransformedBounds(g->figureToLocal(), engine::SkeletonBounds(*g->skeleton()));
    return ScreenBox(*spot.gameObject().GetComponent<engine::RectTransform>(), local);
  }
  float Scale() const { return std::min(float(width_) / 1334, float(height_) / 750); }  // the canvas's
};

TEST_P(SafariScreens, TheTopRowTheSpotsAndEveryAnimalAtEverySpot) {
  Safari::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  const Rect screen{0, 0, float(width_), float(height_)};
  std::vector<std::pair<std::string, Rect>> top = {{"TargetFrame", OnScreen("TargetFrame")},
                                                   {"OptionsButton", OnScreen("OptionsButton")}};
  for (int i = 0; i < 5; ++i) top.push_back({"AlbumSlot" + std::to_string(i), OnScreen("AlbumSlot" + std::to_string(i))});
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_TRUE(Inside(top[i].second, screen)) << top[i].first << " " << Str(top[i].second);
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_TRUE(Apart(top[i].second, top[j].second)) << top[i].first << " and " << top[j].first;
  }
  std::vector<Rect> covers;
  for (engine::GameObject* cover : engine::ObjectLocator::FindActive("Cover")) {
    const Rect box = cover->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(Inside(box, screen)) << "a cover " << Str(box);
    covers.push_back(box);
  }
  EXPECT_EQ(covers.size(), game->spots.size());

  game->StopRoutine(game->routine);  // only the animals this test sends
  for (auto& s : game->spots) {
    for (int a = 0; a < int(game->animals.size()); ++a) {
      const std::string what = game->animals[std::size_t(a)].name + " at spot " + std::to_string(s->index);
      s->ShowAnimal(a, 0.45f);
      StepSeconds(0.4);
      const Rect figure = FigureOnScreen(*s);
      EXPECT_TRUE(Inside(figure, screen)) << what << " " << Str(figure);
      for (auto& [name, box] : top) EXPECT_TRUE(Apart(figure, box)) << what << " " << Str(figure) << " under " << name;
      const Rect pad = ScreenBox(*s->pad.Get(), s->pad->rect());
      EXPECT_GE(std::min(pad.w, pad.h), 89.9f * Scale()) << what << ": a finger's size";
      StepSeconds(0.45);
    }
  }
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

TEST_P(SafariScreens, AnimalsOutAFlashAndTheAlbumFilling) {
  Safari::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  while (appearances_.size() < 2) Step();
  StepSeconds(0.5);
  Shot("animals_out");
  ASSERT_TRUE(PhotographTarget());
  Shot("flash");
  StepSeconds(0.3);
  Shot("stars");
  ASSERT_TRUE(PhotographTarget());
  ASSERT_TRUE(PhotographTarget());
  StepSeconds(1);
  Shot("album_three");
  EXPECT_EQ(game->currentLevel, 3);
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

INSTANTIATE_TEST_SUITE_P(Screens, SafariScreens,
                         ::testing::Values(Size{1334, 750, "phone"}, Size{2048, 1536, "tablet"},
                                           Size{2340, 1080, "wide"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
