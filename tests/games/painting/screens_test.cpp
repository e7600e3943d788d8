// The painting scene at a phone and a tablet size, through its main moments: the tools, a
// picture in progress, stickers (one being resized) on a background, the photo, the error
// panel. Screenshots go to RAILBURY_SHOTS when it is set (to look at them), otherwise to the
// test's own folder; the run must log no warning other than the error it provokes.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/folders.h"
#include "games/painting/sticker.h"
#include "tests/games/painting/paint_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

struct Size {
  int         width, height;
  const char* tag;
};

class PaintScreens : public PaintFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    PaintFixture::Configure(o);
  }
  // Reference-screen points (1334 x 750, origin bottom-left) on this screen.
  Vec2 Ref(float x, float y) const { return {x * float(width_) / 1334, y * float(height_) / 750}; }
  void Wave(float y, float from, float to, float amplitude) {
    std::vector<Vec2> points;
    for (float x = from; x <= to; x += 20) points.push_back(Ref(x, y + amplitude * std::sin(x / 60)));
    Stroke(points);
  }
  void Shot(const std::string& state) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    fs::path    dir   = shots ? fs::path(shots) : tempDir_ / "shots";
    fs::path    file  = dir / ("paint_" + state + "_" + GetParam().tag + ".png");
    ASSERT_TRUE(Screenshot(file.string())) << file;
    auto shot = engine::Texture::LoadFile(file.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), width_);
    EXPECT_EQ(shot->height(), height_);
  }
};

TEST_P(PaintScreens, ThePaintingsMoments) {
  Shot("tools");

  Tap("Brush3");
  Tap("Color7");
  Wave(520, 220, 1080, 30);
  Tap("Brush1");
  Tap("Color0");
  Wave(300, 220, 1080, 40);
  Tap("Brush2");
  Tap("Color5");
  Wave(420, 220, 1080, 25);
  Tap("Stamp0");
  Tap("Color6");
  for (float x : {300.0f, 520.0f, 760.0f}) {
    Press(Ref(x, 640));
    Release(Ref(x, 640));
  }
  Tap("Stamp1");
  Tap("Color9");
  Press(Ref(980, 640));
  Release(Ref(980, 640));
  Tap("Brush0");
  Tap("Color4");
  Press(Ref(220, 200));
  for (float x = 220; x <= 640; x += 30) Move(Ref(x, 200 + 60 * std::sin(x / 50)));
  Shot("progress");  // the finger still down
  Release(Ref(640, 200));

  Tap("BackgroundsTab");
  Tap("Background0");
  Tap("StickersTab");
  Tap("Sticker0");
  auto* first = controller().stickerList.back()->GetComponent<Paint::Sticker>();
  Vec2  at    = first->screenPosition();
  Press(at);
  Move(at + Ref(20, 0));
  Move(at + Ref(-260, -120));
  Release(at + Ref(-260, -120));
  // The later stickers lie beyond the row's end: the row is dragged along first.
  Vec2 row = At("StickersPanel");
  Press(row);
  for (float dx = 0; dx >= -520; dx -= 40) Move(row + Ref(dx, 0));
  Release(row + Ref(-520, 0));
  Advance(1);
  Tap("Sticker8");
  auto* rainbow = controller().stickerList.back()->GetComponent<Paint::Sticker>();
  at            = rainbow->screenPosition();
  Press(at);
  Move(at + Ref(20, 0));
  Move(at + Ref(420, -40));
  Release(at + Ref(420, -40));
  Tap("Sticker12");
  Vec2 grip = At("StickerResize2");
  Press(grip);
  Move(grip + Ref(20, 0));
  Move(grip + Ref(110, -30));
  Move(grip + Ref(200, -60));
  Shot("stickers");  // resizing
  Release(grip + Ref(200, -60));
  Advance(2.5);  // the selections run out

  Tap("CameraButton");
  Advance(0.8);
  Shot("photo");

  fs::create_directories(engine::Folders::pictures());
  std::ofstream(fs::path(engine::Folders::pictures()) / "Railbury") << "in the way";
  Tap("KeepButton");
  Advance(0.5);
  Shot("error");
  Tap("ErrorCloseButton");
  Tap("TrashButton");
  Advance(1);
  Tap("ShowHideButton");
  Advance(0.5);
  Shot("hidden");

  for (auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Warning && line.text.find("photo was not saved") == std::string::npos &&
        line.text.find("Gallery: picture not saved") == std::string::npos)
      ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(Screens, PaintScreens,
                         ::testing::Values(Size{1334, 750, "1334x750"}, Size{2048, 1536, "2048x1536"}),
                         [](const auto& info) { return std::string(info.param.tag) == "1334x750" ? "Phone" : "Tablet"; });

}  // namespace
