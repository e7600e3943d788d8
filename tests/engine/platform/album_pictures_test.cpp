/*
 * Takes pictures from a folder on disk to thumbnails in memory: AlbumPictures lists and deletes
 * the files, ThumbnailCache::Decode shrinks one of them, and a cache object hands out sprites
 * while staying within its capacity. AlbumFixture fills a fresh directory for the tests, and
 * skipped files are checked through the engine log. A Get that misses returns nothing, and Pump
 * has to run before the same path can be answered; the threaded cache is given Finish first.
 */
#include "engine/platform/album_pictures.h"

#include <gtest/gtest.h>

#include "engine/platform/thumbnail_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/platform/album_fixture.h"
#include "tests/engine/test_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::AlbumPictures;
using engine::ThumbnailCache;

bool Logged(const std::string& text) {
  for (auto& l : engine::Log::Lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

class AlbumTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = FreshTestDir("railbury-album"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AlbumTest, ListsOursNewestFirstAndSkipsTheRestWithALogLine) {
  EXPECT_TRUE(AlbumPictures::List((dir_ / "none").string(), "Railbury").empty()) << "no album yet: nothing";
  AlbumFixture::WriteAlbum(dir_, 3);
  AlbumFixture::WriteJpeg(dir_ / "holiday.jpg", 8, 8, 0xff0000);
  std::ofstream(dir_ / "Railbury notes.txt") << "x";
  // The leading dot and the .part ending mark a write in progress, which List leaves out without
  // the log line that other strangers get.
  std::ofstream(dir_ / ".Railbury 9.jpg.1-1.part") << "half written";
  // A folder whose name would pass as a picture: prefix and extension alone must not be enough.
  fs::create_directories(dir_ / "Railbury folder.jpg");

  auto list = AlbumPictures::List(dir_.string(), "Railbury");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "Railbury 2.jpg");
  EXPECT_EQ(list[2].name, "Railbury 0.jpg");
  EXPECT_TRUE(Logged("Gallery: skipped holiday.jpg (not one of our pictures)"));
  EXPECT_TRUE(Logged("Gallery: skipped Railbury notes.txt"));
  EXPECT_TRUE(Logged("Gallery: skipped Railbury folder.jpg"));
  EXPECT_FALSE(Logged(".part")) << "the gallery's own half-written files pass quietly";

  // The list is a snapshot, so list[1].path still names the file after it is gone, and the second
  // Delete returns false and logs.
  EXPECT_TRUE(AlbumPictures::Delete(list[1].path));
  EXPECT_EQ(AlbumPictures::List(dir_.string(), "Railbury").size(), 2u);
  EXPECT_FALSE(AlbumPictures::Delete(list[1].path));
  EXPECT_TRUE(Logged("was not deleted"));
}

TEST_F(AlbumTest, DecodeShrinksToFitAndRefusesABrokenFile) {
  AlbumFixture::WriteJpeg(dir_ / "a.jpg", 400, 100, 0x00ff00);
  std::string error;
  // The smaller ratio decides: 200/400 is 0.5 and 200/100 is 2, so 400 x 100 becomes 200 x 50.
  auto t = ThumbnailCache::Decode((dir_ / "a.jpg").string(), {200, 200}, error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width(), 200);
  EXPECT_EQ(t->height(), 50);
  engine::Color c = t->GetPixel(100, 25);
  EXPECT_NEAR(c.g, 1, 0.05);
  EXPECT_NEAR(c.r, 0, 0.05);

  auto small = ThumbnailCache::Decode((dir_ / "a.jpg").string(), {800, 800}, error);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width(), 400) << "never enlarged";

  AlbumFixture::WriteBroken(dir_ / "b.jpg");
  EXPECT_FALSE(ThumbnailCache::Decode((dir_ / "b.jpg").string(), {200, 200}, error));
  EXPECT_NE(error.find("not a picture that can be read"), std::string::npos) << error;
}

// Sixty pictures, one broken, through a cache of eight on its worker thread: every good one is
// made, the broken one is logged once and never asked for again, and no more than eight are kept.
TEST_F(AlbumTest, TheCacheStaysBoundedOverSixtyPicturesWithABrokenOne) {
  // The last argument is the number of the picture written broken, here "Railbury 17.jpg".
  AlbumFixture::WriteAlbum(dir_, 60, 17);
  auto list = AlbumPictures::List(dir_.string(), "Railbury");
  ASSERT_EQ(list.size(), 60u);
  ThumbnailCache cache({64, 40}, 8, /*threaded=*/true);
  int made = 0;
  for (const auto& picture : list) {
    // Ask, and on a miss let the worker finish and collect its result. The limit of 200 tries
    // turns an answer that never comes into a failed count instead of a hang.
    for (int tries = 0; tries < 200 && !cache.Get(picture.path) && !cache.Failed(picture.path); ++tries) {
      cache.Finish();
      cache.Pump();
    }
    if (cache.Get(picture.path)) ++made;
    EXPECT_LE(cache.size(), cache.capacity());
    // Four bytes a pixel: 64 x 40 x 4 is 10240 bytes a thumbnail, so at most 81920 for eight.
    EXPECT_LE(cache.bytes(), cache.capacity() * 64 * 40 * 4);
  }
  EXPECT_EQ(made, 59);
  const std::string broken = (dir_ / "Railbury 17.jpg").string();
  EXPECT_TRUE(cache.Failed(broken));
  EXPECT_TRUE(Logged("Gallery: skipped " + broken + " (not a picture that can be read"));
  EXPECT_FALSE(cache.Get(broken)) << "a broken file is not tried again";
  // The most recent ones are the ones kept.
  EXPECT_TRUE(cache.Get(list.back().path));
  EXPECT_EQ(cache.size(), 8u);
}

TEST_F(AlbumTest, HeadlessCacheMakesThumbnailsAtThePump) {
  AlbumFixture::WriteAlbum(dir_, 1);
  ThumbnailCache cache({64, 40}, 4, /*threaded=*/false);
  const std::string path = (dir_ / "Railbury 0.jpg").string();
  // Without a worker this Get only registers the wish; the decoding waits for Pump.
  EXPECT_FALSE(cache.Get(path));
  cache.Pump();
  auto sprite = cache.Get(path);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture()->width(), 64);
  EXPECT_EQ(sprite->texture()->height(), 36);
  cache.Forget(path);
  EXPECT_FALSE(cache.Get(path));
}

}  // namespace
