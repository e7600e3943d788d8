// Textures and sprites loaded by name from the assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/resources.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Resources;

// SetUp builds a small assets folder with one good picture and one that is only text, then makes
// it the root of Resources. The tests load by name, without the extension, and compare pointers to
// tell a shared object from a new one. Failed loads are told by a null result and a line in the
// log.
class ResourcesTexture : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    root_ = tempDir_ / "assets";
    auto dot = engine::Texture::Create(4, 2);
    dot->SetPixel(0, 0, kRed);
    dot->SetPixel(3, 1, kBlue);
    // Saved before the broken file is written, because std::ofstream creates no folders and needs
    // "pics" to be there.
    ASSERT_TRUE(dot->SavePng((root_ / "pics" / "dot.png").string()));
    std::ofstream(root_ / "pics" / "broken.png") << "not a picture";
    Resources::SetRoot(root_.string());
  }
  std::filesystem::path root_;
};

TEST_F(ResourcesTexture, LoadsByNameOnceAndShares) {
  auto t = Resources::LoadTexture("pics/dot");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(t->height(), 2);
  EXPECT_TRUE(PixelIs(*t, 0, 0, kRed));
  EXPECT_TRUE(PixelIs(*t, 3, 1, kBlue));
  EXPECT_EQ(Resources::LoadTexture("pics/dot"), t);

  auto s = Resources::LoadSprite("pics/dot");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture(), t);
  EXPECT_EQ(s->rect(), t->bounds());
  EXPECT_EQ(s->pivot(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(s->pixelsPerUnit(), 100);
  EXPECT_EQ(Resources::LoadSprite("pics/dot"), s);
  // Another pivot gives another sprite, but the picture underneath is still the one shared
  // texture.
  auto low = Resources::LoadSprite("pics/dot", {0.5f, 0});
  ASSERT_TRUE(low);
  EXPECT_NE(low, s);
  EXPECT_EQ(low->pivot(), (engine::Vec2{0.5f, 0}));
  EXPECT_EQ(low->texture(), t);
}

TEST_F(ResourcesTexture, MissingOrBrokenPicturesWarnAndGiveNull) {
  EXPECT_FALSE(Resources::LoadTexture("pics/none"));
  EXPECT_TRUE(Logged("Missing texture: pics/none"));
  // A different name from the one above, so this log line can only come from the sprite load.
  EXPECT_FALSE(Resources::LoadSprite("pics/gone"));
  EXPECT_TRUE(Logged("Missing texture: pics/gone"));
  EXPECT_FALSE(Resources::LoadTexture("pics/broken"));
  EXPECT_TRUE(Logged("Texture not loaded: " + (root_ / "pics" / "broken.png").string()));
  Frames(1);  // the run goes on
}

}  // namespace
}  // namespace render_test
