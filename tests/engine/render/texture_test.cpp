// Textures: pixels on the CPU (y up), what is uploaded and when, PNG files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/render/sprite.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/test_dir.h"

namespace render_test {
namespace {

using engine::RectInt;
using engine::Texture;

// Starts no engine of its own, so these tests cover pixels in memory and files; drawing is left to
// TextureUpload below. Each test gets a fresh folder that is removed afterwards.
class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestDir("railbury-texture");
  }
  void TearDown() override {
    // With an error_code a failed delete is reported in ec instead of thrown out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Matches any part of any warning the log still holds, so the text passed in should be
  // particular enough to tie it to the call just made.
  bool Warned(const std::string& text) const {
    for (auto& l : engine::Log::Lines())
      if (l.level == engine::LogLevel::Warning && l.text.find(text) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path dir_;
};

TEST_F(TextureTest, StartsTransparentAndKeepsPixelsYUpInAnAlignedBuffer) {
  auto t = Texture::Create(70, 3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 70);
  EXPECT_EQ(t->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 70; ++x) ASSERT_EQ(t->GetPixelRaw(x, y), 0u);

  t->SetPixel(0, 0, {1, 0, 0, 1});
  t->SetPixelRaw(69, 2, 0x80112233u);
  EXPECT_EQ(t->GetPixelRaw(0, 0), 0xFFFF0000u);
  // Raw pixels are 0xAARRGGBB: in 0x80112233 the alpha is 0x80, red 0x11, green 0x22 and blue
  // 0x33.
  EXPECT_TRUE(PixelIs(*t, 69, 2, {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x80 / 255.0f}, 1e-6f));

  engine::PixelSpan px = t->pixels();
  EXPECT_EQ(px.at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(px.at(69, 2), 0x80112233u);
  // Stored top row first, each row starting on a 64-byte boundary.
  EXPECT_LT(px.row(2), px.row(0));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(px.row(2)) % 64, 0u);
  // The stride counts pixels and is negative, because y goes up while the rows are stored top
  // first. 70 pixels take 280 bytes, so the shortest aligned row is 320 bytes, or 80 pixels.
  EXPECT_EQ((-px.stride * 4) % 64, 0);
  EXPECT_GE(-px.stride, 70);

  // Outside: transparent reads, ignored writes.
  t->SetPixel(70, 0, kRed);
  t->SetPixel(-1, 0, kRed);
  t->SetPixel(0, 3, kRed);
  EXPECT_EQ(t->GetPixelRaw(70, 0), 0u);
  EXPECT_EQ(t->GetPixelRaw(0, -1), 0u);
  // The two corner writes, (0, 0) and (69, 2), span the whole texture. Had the write at x = 70
  // counted, the rectangle would be wider than the picture.
  EXPECT_EQ(t->dirtyRect(), (RectInt{0, 0, 70, 3}));
}

TEST_F(TextureTest, ColourConversionRoundsAndClamps) {
  // 0.5 * 255 is 127.5, which rounds up to 128, or 0x80.
  EXPECT_EQ(Texture::ToArgb({1, 0.5f, 0, 1}), 0xFFFF8000u);
  // 2 clamps to 0xFF and -1 to 0; 0.2 * 255 is 51, or 0x33. Alpha 0 leaves the colour channels as
  // they are: they are not multiplied by it.
  EXPECT_EQ(Texture::ToArgb({2, -1, 0.2f, 0}), 0x00FF0033u);
  engine::Color c = Texture::FromArgb(0x80FF0033u);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.b, 0.2f);
  EXPECT_NEAR(c.a, 0.502f, 1e-3);
}

TEST_F(TextureTest, DirtyRectangleGrowsWithWritesAndEmptiesOnApply) {
  auto t = Texture::Create(10, 10);
  t->SetPixel(1, 1, kRed);
  t->SetPixel(3, 2, kRed);
  // One rectangle covers all writes: x from 1 to 3 and y from 1 to 2 give 3 x 2, untouched pixels
  // between them included. It starts empty, so creating a texture marks nothing.
  EXPECT_EQ(t->dirtyRect(), (RectInt{1, 1, 3, 2}));
  t->FillRect({8, 8, 5, 5}, kBlue);  // clipped to the texture
  // The fill is cut to 8..9 on both axes; joined with the earlier start at 1 it gives 1..9, nine
  // pixels each way.
  EXPECT_EQ(t->dirtyRect(), (RectInt{1, 1, 9, 9}));
  EXPECT_TRUE(PixelIs(*t, 9, 9, kBlue));
  t->Apply();
  EXPECT_TRUE(t->dirtyRect().Empty());

  t->MarkDirty({-5, 4, 7, 2});
  // x runs from -5 up to 2 and is cut at 0, which leaves a width of 2.
  EXPECT_EQ(t->dirtyRect(), (RectInt{0, 4, 2, 2}));
  t->Apply({0, 0, 1, 1});  // does not cover it: kept
  EXPECT_EQ(t->dirtyRect(), (RectInt{0, 4, 2, 2}));
  // This covers x 0..4 and all rows, so the 2 x 2 rectangle at (0, 4) lies wholly inside and is
  // cleared.
  t->Apply({0, 0, 5, 10});
  EXPECT_TRUE(t->dirtyRect().Empty());
  t->Fill(kGreen);
  EXPECT_EQ(t->dirtyRect(), t->bounds());
}

// Bad input gives a null pointer and a warning, so callers have to check the pointer before use.
TEST_F(TextureTest, BadSizesAndRegionsWarn) {
  EXPECT_FALSE(Texture::Create(0, 5));
  EXPECT_TRUE(Warned("bad size 0x5"));
  auto t = Texture::Create(4, 4);
  EXPECT_FALSE(engine::Sprite::Create(t, RectInt{10, 10, 2, 2}));
  EXPECT_TRUE(Warned("outside its 4x4 texture"));
  EXPECT_FALSE(engine::Sprite::CreateWhole(nullptr));
  EXPECT_TRUE(Warned("Sprite not created: no texture"));
}

TEST_F(TextureTest, SpriteRegionPivotAndSize) {
  auto t = Texture::Create(300, 200);
  auto s = engine::Sprite::Create(t, RectInt{100, 50, 250, 100}, {0.25f, 0}, 50);  // clipped to 200 wide
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture(), t);
  EXPECT_EQ(s->rect(), (RectInt{100, 50, 200, 100}));
  EXPECT_EQ(s->pixelsPerUnit(), 50);
  // The clipped 200 x 100 region at 50 pixels per unit is 4 x 2 units.
  EXPECT_EQ(s->worldSize(), (engine::Vec2{4, 2}));
  // Bounds are relative to the pivot, taken as a fraction of the clipped size: 0.25 * 4 puts the
  // left edge at -1, and a pivot y of 0 puts the bottom at 0.
  EXPECT_EQ(s->bounds(), (engine::Rect{-1, 0, 4, 2}));
  auto whole = engine::Sprite::CreateWhole(t);
  EXPECT_EQ(whole->rect(), t->bounds());
  // The defaults are 100 pixels per unit and a centred pivot: 300 x 200 pixels become 3 x 2 units,
  // starting at (-1.5, -1).
  EXPECT_EQ(whole->worldSize(), (engine::Vec2{3, 2}));
  EXPECT_EQ(whole->bounds(), (engine::Rect{-1.5f, -1, 3, 2}));
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndOrientation) {
  auto t = Texture::Create(3, 2);
  t->SetPixel(0, 0, kRed);          // bottom-left
  t->SetPixel(0, 1, kBlue);         // top-left
  t->SetPixelRaw(2, 1, 0x80FFFFFFu);  // half-transparent white, top-right
  // Neither folder exists yet; SavePng has to create both.
  std::string path = (dir_ / "made" / "here" / "p.png").string();
  ASSERT_TRUE(t->SavePng(path));

  // In the file, the first row is the top one.
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_TRUE(raw);
  // The loaded surface may have another pixel layout, so it is converted before its pixels are
  // read as 32-bit ARGB.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_TRUE(argb);
  // The first stored pixel is the top-left one, the blue written at y = 1. A file saved upside
  // down would give red here.
  EXPECT_EQ(static_cast<std::uint32_t*>(argb->pixels)[0], 0xFF0000FFu);
  SDL_FreeSurface(argb);

  auto back = Texture::LoadFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back->GetPixelRaw(x, y), t->GetPixelRaw(x, y)) << x << "," << y;
}

TEST_F(TextureTest, UnreadableFilesWarnWithTheirPath) {
  std::string missing = (dir_ / "none.png").string();
  EXPECT_FALSE(Texture::LoadFile(missing));
  EXPECT_TRUE(Warned("Texture not loaded: " + missing));
  std::string junk = (dir_ / "junk.png").string();
  std::ofstream(junk) << "not a picture";
  EXPECT_FALSE(Texture::LoadFile(junk));
  EXPECT_TRUE(Warned("Texture not loaded: " + junk));
  auto t = Texture::Create(2, 2);
  // A plain file stands where the path needs a folder, so the folder cannot be made and the save
  // has to fail.
  std::ofstream(dir_ / "file") << "x";
  std::string blocked = (dir_ / "file" / "p.png").string();
  EXPECT_FALSE(t->SavePng(blocked));
  EXPECT_TRUE(Warned("PNG not saved: " + blocked));
}

// What is drawn follows Apply, not the CPU pixels.
class TextureUpload : public RenderFixture {};

TEST_F(TextureUpload, OnlyAppliedRectanglesReachTheDrawing) {
  MakeCamera();
  auto tex = Texture::Create(100, 100);
  tex->Fill(kRed);
  Place(engine::Sprite::CreateWhole(tex), {0, 0, 0});
  auto frame = CaptureFrame();  // the first draw uploads everything
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kRed));

  // Sprite pixel (x, y) lands on screen pixel (617 + x, 325 + y).
  tex->FillRect({0, 0, 50, 50}, kGreen);   // bottom-left quarter
  // The dirty rectangle now spans from (0, 0) to (99, 99), though only two quarters were written.
  tex->FillRect({50, 50, 50, 50}, kBlue);  // top-right quarter
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 617 + 10, 325 + 10, kRed)) << "shown before Apply";

  // Uploads one quarter without covering the dirty rectangle, which is therefore kept for the
  // later Apply.
  tex->Apply({0, 0, 50, 50});
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 617 + 10, 325 + 10, kGreen));
  // Pixel 49 is the last one applied and pixel 50 the first left out, so an upload off by one
  // shows here.
  EXPECT_TRUE(PixelIs(*frame, 617 + 49, 325 + 49, kGreen));
  EXPECT_TRUE(PixelIs(*frame, 617 + 50, 325 + 10, kRed));
  EXPECT_TRUE(PixelIs(*frame, 617 + 10, 325 + 50, kRed));
  EXPECT_TRUE(PixelIs(*frame, 617 + 90, 325 + 90, kRed)) << "outside the applied rectangle";

  tex->Apply();  // the dirty rectangle still holds the blue quarter
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 617 + 90, 325 + 90, kBlue));
  EXPECT_TRUE(PixelIs(*frame, 617 + 90, 325 + 10, kRed));

  // Writes through the span are uploaded once marked.
  engine::PixelSpan px = tex->pixels();
  for (int y = 0; y < 10; ++y)
    for (int x = 90; x < 100; ++x) px.at(x, y) = 0xFFFFFFFFu;
  // Writing through the span does not grow the dirty rectangle; without this call Apply would have
  // nothing to upload.
  tex->MarkDirty({90, 0, 10, 10});
  tex->Apply();
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 617 + 95, 325 + 5, engine::Color::White()));
  EXPECT_TRUE(PixelIs(*frame, 617 + 85, 325 + 5, kRed));
}

// The CPU pixels are the lasting copy. The last Apply has already emptied the dirty rectangle, so
// the new renderer must upload the whole picture at its first draw to show both colours.
TEST_F(TextureUpload, TexturesOutliveTheRendererAndDrawInTheNextOne) {
  auto tex = Texture::Create(100, 100);
  tex->Fill(kGreen);
  MakeCamera();
  Place(engine::Sprite::CreateWhole(tex), {0, 0, 0});
  ASSERT_TRUE(CaptureFrame());
  engine::Application::Shutdown();  // frees the GPU copy with its renderer; tex lives on
  tex->FillRect({0, 0, 10, 10}, kBlue);
  tex->Apply();                      // no renderer: nothing to upload, no fault

  engine::Options o;
  o.headless = true;
  engine::AppInfo info{"railbury-test", "Railbury test", "0", "", RAILBURY_ASSETS_DIR};
  ASSERT_TRUE(engine::Application::Start(info, o));
  MakeCamera();
  Place(engine::Sprite::CreateWhole(tex), {0, 0, 0});
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kGreen));
  EXPECT_TRUE(PixelIs(*frame, 617 + 5, 325 + 5, kBlue));
}

}  // namespace
}  // namespace render_test
