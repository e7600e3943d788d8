/*
 * Checks that FolderGallery writes a texture as a JPEG into an album folder, finds a free name
 * when the wanted one is taken, and tells its caller why a save failed. A save has three steps:
 * SaveImage starts it, Finish waits for the work, and Pump runs the callback with an error text
 * that is empty on success. The Save helper checks that order each time it is used. The last two
 * tests cover the date text and the numbering of names on their own.
 */
#include "engine/platform/gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "tests/engine/platform/scoped_env.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/test_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::FolderGallery;
using engine::Texture;

// Left half red, right half blue, a green band along the bottom: shows which way up it is.
std::shared_ptr<Texture> Picture() {
  // Row 0 is the bottom row, so the band covers y 0 to 11. It is drawn last because it overwrites
  // the lower part of both halves.
  auto t = Texture::Create(64, 48);
  t->FillRect({0, 0, 32, 48}, {1, 0, 0, 1});
  t->FillRect({32, 0, 32, 48}, {0, 0, 1, 1});
  t->FillRect({0, 0, 64, 12}, {0, 1, 0, 1});
  return t;
}

bool Logged(const std::string& text) {
  for (auto& l : engine::Log::Lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = FreshTestDir("railbury-gallery"); }
  void TearDown() override { fs::remove_all(dir_); }

  // Saves and waits for the callback; its error text.
  std::string Save(FolderGallery& gallery, const Texture& picture, const std::string& name) {
    // The optional tells a callback that has not run from one that ran with an empty text, which
    // means success.
    std::optional<std::string> error;
    gallery.SaveImage(picture, "Railbury", name, [&](const std::string& e) { error = e; });
    gallery.Finish();
    EXPECT_FALSE(error) << "the callback ran before Pump";
    gallery.Pump();
    EXPECT_TRUE(error) << "Pump did not run the callback";
    // A callback that never came must not read as success, so it gets a text of its own.
    return error.value_or("no callback");
  }

  // Sorted, because a directory iterator gives its entries in no fixed order. Everything in the
  // folder is listed, so leftover temporary files show up too.
  std::vector<std::string> Files(const fs::path& folder) const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(GalleryTest, WritesAJpegIntoTheAlbumTheRightWayUp) {
  FolderGallery gallery(dir_.string());
  EXPECT_EQ(Save(gallery, *Picture(), "Railbury12-22-2026.jpg"), "");

  fs::path file = dir_ / "Railbury" / "Railbury12-22-2026.jpg";
  ASSERT_TRUE(fs::exists(file));
  auto decoded = Texture::LoadFile(file.string());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 64);
  EXPECT_EQ(decoded->height(), 48);
  // JPEG is lossy, so a channel may be off by 24 steps of 255. The points sampled lie well inside
  // their areas, away from the edges where colours bleed: y 40 is far above the band and y 3 is
  // within it.
  const float loose = 24.0f / 255;  // JPEG
  EXPECT_TRUE(render_test::PixelIs(*decoded, 8, 40, {1, 0, 0, 1}, loose));
  EXPECT_TRUE(render_test::PixelIs(*decoded, 56, 40, {0, 0, 1, 1}, loose));
  EXPECT_TRUE(render_test::PixelIs(*decoded, 30, 3, {0, 1, 0, 1}, loose));
  EXPECT_TRUE(Logged("Gallery: picture saved as " + file.string()));
}

TEST_F(GalleryTest, ASecondPictureOfTheSameNameGetsAFreeNameAndTheFirstStays) {
  FolderGallery gallery(dir_.string());
  auto first = Picture();
  ASSERT_EQ(Save(gallery, *first, "Railbury.jpg"), "");
  std::string firstBytes = Bytes(dir_ / "Railbury" / "Railbury.jpg");

  auto second = Texture::Create(32, 32);
  second->Fill({1, 1, 0, 1});
  ASSERT_EQ(Save(gallery, *second, "Railbury.jpg"), "");
  // Two at once race for the same names and still both land.
  int done = 0;
  // Adds 1 for a save without error. The callbacks run inside Pump on this thread, so the plain
  // int needs no lock.
  gallery.SaveImage(*second, "Railbury", "Railbury.jpg", [&](const std::string& e) { done += e.empty(); });
  gallery.SaveImage(*second, "Railbury", "Railbury.jpg", [&](const std::string& e) { done += e.empty(); });
  gallery.Finish();
  gallery.Pump();
  EXPECT_EQ(done, 2);

  // A space sorts before a dot, which puts the numbered names ahead of "Railbury.jpg".
  EXPECT_EQ(Files(dir_ / "Railbury"), (std::vector<std::string>{"Railbury (2).jpg", "Railbury (3).jpg",
                                                                 "Railbury (4).jpg", "Railbury.jpg"}));
  EXPECT_EQ(Bytes(dir_ / "Railbury" / "Railbury.jpg"), firstBytes);
  auto decoded = Texture::LoadFile((dir_ / "Railbury" / "Railbury (2).jpg").string());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 32);
}

TEST_F(GalleryTest, AFailedWriteReportsWhyAndLeavesNothingBehind) {
  // With a plain file under the album's name, the album folder cannot be made.
  std::ofstream(dir_ / "Railbury") << "a file where the album should be";
  FolderGallery gallery(dir_.string());
  std::string error = Save(gallery, *Picture(), "Railbury.jpg");
  EXPECT_NE(error.find((dir_ / "Railbury").string()), std::string::npos) << error;
  EXPECT_TRUE(Logged("Gallery: picture not saved: " + error));
  // The blocking file is the sole entry, so the failed save left no partial picture in the root
  // either.
  EXPECT_EQ(Files(dir_), std::vector<std::string>{"Railbury"});

  FolderGallery nowhere((dir_ / "Railbury" / "below-a-file").string());
  EXPECT_NE(Save(nowhere, *Picture(), "Railbury.jpg"), "");
  // Seen from the album folder this name leads to escape.jpg in dir_, which is where the next
  // check looks.
  EXPECT_NE(Save(gallery, *Picture(), "../escape.jpg"), "");
  EXPECT_FALSE(fs::exists(dir_ / "escape.jpg"));
}

TEST(GalleryNames, ThePlainLocaleWritesDatesInTheIsoOrder) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 11 is December. With tm_isdst at -1, mktime
  // works out daylight saving itself. It reads the fields as local time, so the expected midnight
  // does not depend on the time zone.
  t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 22, t.tm_isdst = -1;
  std::time_t midnight = std::mktime(&t);
  for (const char* plain : {"C", "C.UTF-8", "POSIX"}) {
    ScopedEnv env;
    env.Set("LC_ALL", plain);
    EXPECT_EQ(engine::Gallery::DateTimeText(midnight), "2026/12/22 00:00:00") << plain;
  }
}

TEST(GalleryNames, FreeNamesKeepTheExtension) {
  struct Case {
    const char* name;
    int         n;
    const char* want;
  };
  // Number 1 stands for the name itself. From 2 on the number goes before the last dot, so
  // "a.b.jpg" with 3 becomes "a.b (3).jpg"; without a dot it goes at the end.
  for (const Case& c : {Case{"Railbury2026-12-22.jpg", 1, "Railbury2026-12-22.jpg"},
                        Case{"Railbury2026-12-22.jpg", 2, "Railbury2026-12-22 (2).jpg"},
                        Case{"a.b.jpg", 3, "a.b (3).jpg"}, Case{"plain", 2, "plain (2)"}})
    EXPECT_EQ(FolderGallery::Candidate(c.name, c.n), c.want) << c.name << " " << c.n;
}

}  // namespace
