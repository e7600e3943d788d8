// The colouring scene at a phone, a tablet and a wide phone size, through its moments: a picture
// uncoloured with the hand, half coloured with a colour chosen, finished with its stars, and on
// its way out. Screenshots go to RAILBURY_SHOTS when it is set (to look at them), otherwise to
// the test's own folder; the run must log no warning. The picture's sheet, the bar and every
// colour button must lie on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/texture.h"
#include "tests/games/colouring/colouring_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Size {
  int         width, height;
  const char* tag;
};

class ColouringScreens : public ColouringFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    ColouringFixture::Configure(o);
  }
  void Shot(const std::string& state) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    fs::path    dir   = shots ? fs::path(shots) : tempDir_ / "shots";
    fs::path    file  = dir / ("colouring_" + state + "_" + GetParam().tag + ".png");
    ASSERT_TRUE(Screenshot(file.string())) << file;
    auto shot = engine::Texture::LoadFile(file.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), width_);
  }
  void ExpectOnScreen(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_GE(r.x, -1) << name;
    EXPECT_GE(r.y, -1) << name;
    EXPECT_LE(r.x + r.w, float(width_) + 1) << name;
    EXPECT_LE(r.y + r.h, float(height_) + 1) << name;
  }
};

TEST_P(ColouringScreens, ThePicturesMoments) {
  ASSERT_NE(Play(), nullptr);
  Advance(3.2);  // in, and the hand on its way
  for (const char* name : {"PictureArea", "ProgressBar", "Swatch0", "Swatch5"}) ExpectOnScreen(name);
  Shot("uncoloured");

  std::vector<Areas::Area*> areas = Areas();
  for (int c = 0; c < 3; ++c) {
    Choose(c);
    for (Areas::Area* a : areas)
      if (a->colorId == c) TapArea(*a);
  }
  Advance(0.5);
  Shot("half");

  ColourPicture();
  Advance(0.25);
  Shot("finished");
  Advance(2.4);
  Shot("out");
  EXPECT_EQ(LogLines("", true), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ColouringScreens,
                         ::testing::Values(Size{1334, 750, "1334x750"}, Size{2048, 1536, "2048x1536"},
                                           Size{2340, 1080, "2340x1080"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
