// Loaded pictures: decoded only when drawn or read, kept reduced on the GPU when drawn small,
// their CPU copy let go, and whole again for a larger draw, a reader or a writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/gpu_device.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/test_dir.h"

namespace render_test {
namespace {

using engine::Texture;

// A 200 x 100 picture on file: its left half red, its right half blue, one white pixel at (0, 0).
class TextureFile : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    dir_       = FreshTestDir("railbury-texture-file");
    auto split = SplitSprite(200, 100, kRed, kBlue)->texture();
    split->SetPixelRaw(0, 0, 0xFFFFFFFFu);
    path_ = (dir_ / "split.png").string();
    ASSERT_TRUE(split->SavePng(path_));
  }
  void TearDown() override {
    RenderFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Drawn at the origin at this many screen pixels per picture pixel.
  engine::SpriteRenderer* Show(const std::shared_ptr<Texture>& t, float scale) {
    return Place(engine::Sprite::CreateWhole(t, {0.5f, 0.5f}, 100 / scale), {0, 0, 0});
  }
  bool Warned(const std::string& text) const {
    for (auto& l : engine::Log::Lines())
      if (l.level == engine::LogLevel::Warning && l.text.find(text) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path dir_;
  std::string           path_;
};

TEST_F(TextureFile, IsDecodedOnFirstDrawAndKeptReducedWhenDrawnSmall) {
  MakeCamera();
  auto t = Texture::LoadFile(path_);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 200);
  EXPECT_EQ(t->height(), 100);
  EXPECT_FALSE(t->pixelsInMemory()) << "measured, not decoded";

  auto* shown = Show(t, 0.5f);  // 100 x 50 on screen
  auto  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(t->gpuReduction(), 1);
  EXPECT_FALSE(t->pixelsInMemory()) << "the GPU copy is all a drawn picture needs";
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 25, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 25, kCenterY, kBlue));
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 60, kCenterY, kBackground)) << "the reduced copy is drawn at its size";

  // A reader gets the whole picture, read again from the file.
  EXPECT_EQ(t->GetPixelRaw(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(t->GetPixelRaw(1, 0), Texture::ToArgb(kRed));
  EXPECT_EQ(t->GetPixelRaw(199, 99), Texture::ToArgb(kBlue));

  // A quarter-size draw keeps the half copy; a whole-size one makes it whole.
  shown->sprite = engine::Sprite::CreateWhole(t, {0.5f, 0.5f}, 400);
  ASSERT_TRUE(CaptureFrame());
  EXPECT_EQ(t->gpuReduction(), 1);
  shown->sprite = engine::Sprite::CreateWhole(t);
  frame         = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(t->gpuReduction(), 0);
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 95, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 95, kCenterY, kBlue));
}

TEST_F(TextureFile, EdgesOfAReducedCopyKeepTheirColour) {
  // Opaque red beside transparent pixels: a plain average would darken the red edge.
  auto edge = Texture::Create(4, 2);
  edge->FillRect({0, 0, 1, 2}, kRed);
  std::string path = (dir_ / "edge.png").string();
  ASSERT_TRUE(edge->SavePng(path));
  MakeCamera(kRed);
  auto t = Texture::LoadFile(path);
  Show(t, 0.5f);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  ASSERT_EQ(t->gpuReduction(), 1);
  // The half-covered reduced pixel is red at half alpha over red: still plain red.
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 1, kCenterY, kRed, 4.0f / 255));
}

TEST_F(TextureFile, AWrittenPictureKeepsItsPixelsAndDrawsWhole) {
  MakeCamera();
  auto t = Texture::LoadFile(path_);
  Show(t, 0.5f);
  ASSERT_TRUE(CaptureFrame());
  ASSERT_EQ(t->gpuReduction(), 1);

  t->FillRect({0, 0, 200, 100}, kGreen);
  t->Apply();
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(t->gpuReduction(), 0);
  EXPECT_TRUE(t->pixelsInMemory());
  EXPECT_TRUE(PixelIs(*frame, kCenterX - 25, kCenterY, kGreen));
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 25, kCenterY, kGreen));
}

TEST_F(TextureFile, PartOfAnAtlasStaysWholeOnTheGpu) {
  MakeCamera();
  auto t = Texture::LoadFile(path_);
  Place(engine::Sprite::Create(t, {0, 0, 100, 100}, {0.5f, 0.5f}, 200), {0, 0, 0});
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(t->gpuReduction(), 0);
  EXPECT_TRUE(PixelIs(*frame, kCenterX + 20, kCenterY, kRed)) << "no blue bled in from the next region";
}

TEST_F(TextureFile, ABrokenBodyWarnsWhenFirstDrawnAndStaysTransparent) {
  std::string whole;
  {
    std::ifstream in(path_, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string cut = (dir_ / "cut.png").string();
  std::ofstream(cut, std::ios::binary) << whole.substr(0, 40);  // the header and no picture
  MakeCamera();
  auto t = Texture::LoadFile(cut);
  ASSERT_TRUE(t) << "its header is whole";
  Show(t, 1);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Warned("Texture not loaded: " + cut));
  EXPECT_TRUE(Warned("it stays transparent"));
  EXPECT_TRUE(PixelIs(*frame, kCenterX, kCenterY, kBackground));
}

TEST(GpuDevice, SeenInDriOrAsNvidiasControlDevice) {
  auto dev = FreshTestDir("railbury-dev");
  EXPECT_FALSE(engine::HasGpuDevice(dev.string())) << "no dri folder";
  std::filesystem::create_directories(dev / "dri" / "by-path");
  EXPECT_FALSE(engine::HasGpuDevice(dev.string()));
  std::ofstream(dev / "dri" / "renderD128");
  EXPECT_TRUE(engine::HasGpuDevice(dev.string()));
  std::filesystem::remove(dev / "dri" / "renderD128");
  std::ofstream(dev / "nvidiactl");
  EXPECT_TRUE(engine::HasGpuDevice(dev.string()));
  std::filesystem::remove_all(dev);
}

}  // namespace
}  // namespace render_test
