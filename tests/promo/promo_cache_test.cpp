// Cached promotion pictures are outside bytes too: a file that is no picture, or one larger than
// any banner, is removed instead of loaded, so the next start fetches it again.
#include "promo/promo_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class PromoCacheTest : public EngineFixture {
 protected:
  void Png(const std::string& name, int w, int h) {
    ASSERT_TRUE(engine::Texture::Create(w, h)->SavePng((tempDir_ / name).string()));
  }
};

TEST_F(PromoCacheTest, OnlyPicturesABannerCouldBeAreLoadedAndTheRestRemoved) {
  Png("icon", 64, 64);
  Png("huge", 2049, 4);
  std::ofstream(tempDir_ / "page") << "<html>Not found</html>";
  {
    std::ofstream big(tempDir_ / "big", std::ios::binary);
    big << std::string(PromoCache::kLargestFile + 1, '\x89');
  }
  const std::string folder = tempDir_.string();
  auto icon = PromoCache::Load(folder, "icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->texture()->width(), 64);
  for (const char* refused : {"huge", "page", "big"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(PromoCache::Load(folder, refused));
    EXPECT_FALSE(fs::exists(tempDir_ / refused)) << "removed, to be fetched again";
    EXPECT_TRUE(Logged("More apps: the cached file " + (tempDir_ / refused).string() + " is not a picture we show; removed"));
  }
  EXPECT_TRUE(fs::exists(tempDir_ / "icon"));
}

}  // namespace
