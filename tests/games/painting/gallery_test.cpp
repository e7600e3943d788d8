// The child's gallery in the painting scene: the album's kept paintings newest first, a strip
// that scrolls and holds only what is in view, one shown large, the back key and the close
// keys, no way to delete, and files that are not ours or not pictures skipped with a log line.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/input/input.h"
#include "engine/platform/thumbnail_cache.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/thumbnail_strip.h"
#include "games/painting/painting_gallery.h"
#include "tests/engine/platform/album_fixture.h"
#include "tests/level/screen_rects.h"
#include "tests/games/painting/paint_fixture.h"

namespace {

namespace fs = std::filesystem;

class PaintGallery : public PaintFixture {
 protected:
  fs::path Album() const { return tempDir_ / "pictures" / "Railbury"; }
  Paint::PaintingGallery& Gallery() { return *controller().gallery; }
  // Opens the gallery and lets its thumbnails be made (headless: at the next frames).
  void OpenGallery() {
    Tap("GalleryButton");
    Frames(3);
    ASSERT_TRUE(Gallery().isOpen());
  }
  int Shown() {
    int n = 0;
    for (auto& image : Gallery().strip->images) n += image && image->sprite != nullptr;
    return n;
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("RAILBURY_SHOTS")) {
      fs::create_directories(dir);
      Screenshot((fs::path(dir) / name).string());
    }
  }
};

TEST_F(PaintGallery, WithNothingKeptItSaysSoAndTheCloseKeyGoesBackToTheCanvas) {
  OpenGallery();
  EXPECT_TRUE(Active("GalleryEmpty"));
  EXPECT_FALSE(Active("Painting0"));
  Shot("gallery_empty_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png");
  Tap("GalleryClose");
  EXPECT_FALSE(Gallery().isOpen());
  EXPECT_TRUE(Logged("Paint: gallery closed"));
}

TEST_F(PaintGallery, OnePaintingShowsLargeAndTheBackKeyStepsBackToTheCanvas) {
  AlbumFixture::WriteAlbum(Album(), 1, -1, 1334, 750);
  OpenGallery();
  EXPECT_FALSE(Active("GalleryEmpty"));
  ASSERT_TRUE(Active("Painting0"));
  EXPECT_EQ(Shown(), 1);
  EXPECT_FALSE(Active("DeletePainting0")) << "deleting is for the grown-ups' corner only";

  Tap("Painting0");
  ASSERT_TRUE(Gallery().showingLarge());
  auto* large = Active("PaintingLarge")->GetComponent<engine::Image>();
  ASSERT_TRUE(large->sprite);
  EXPECT_GT(large->sprite->texture()->width(), 1000) << "shown large, not the thumbnail";

  engine::Input::InjectKey(engine::Key::Back);
  Frames(1);
  EXPECT_FALSE(Gallery().showingLarge());
  EXPECT_TRUE(Gallery().isOpen()) << "the first back closes the large view only";
  engine::Input::InjectKey(engine::Key::Back);
  Frames(1);
  EXPECT_FALSE(Gallery().isOpen());
  EXPECT_EQ(ManagerScenes::activeScene.value_or(""), "Paint") << "the painting stays";
}

// Sixty kept, one of them broken, and two files that are not ours: the strip lists the sixty
// newest first, scrolls, holds thumbnails only for the cells in view and the cache no more than
// its size; the broken one and the strangers are logged and skipped.
TEST_F(PaintGallery, SixtyPaintingsScrollWithBoundedMemoryAndTheBrokenOneIsSkipped) {
  AlbumFixture::WriteAlbum(Album(), 60, 57);
  AlbumFixture::WriteJpeg(Album() / "holiday.jpg", 64, 64, 0xff0000);
  std::ofstream(Album() / "notes.txt") << "x";
  OpenGallery();
  ASSERT_EQ(Gallery().pictures.size(), 60u);
  EXPECT_EQ(Gallery().pictures.front().name, "Railbury 59.jpg") << "newest first";
  EXPECT_TRUE(Logged("Gallery: skipped holiday.jpg (not one of our pictures)"));
  EXPECT_TRUE(Logged("Gallery: skipped notes.txt"));
  ASSERT_TRUE(Active("Painting59"));

  const int inView = Shown();
  EXPECT_GT(inView, 2);
  EXPECT_LT(inView, 10) << "only the cells in view hold a thumbnail";
  Shot("gallery_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png");

  // Drag the strip far to the left a few times: later cells fill, the first ones let go.
  engine::Vec2 from = At("GalleryStrip");
  for (int sweep = 0; sweep < 8; ++sweep) {
    Press(from + engine::Vec2{400, 0});
    for (int i = 1; i <= 10; ++i) Move(from + engine::Vec2{400 - 80.0f * i, 0});
    Release(from + engine::Vec2{-400, 0});
    Frames(30);
    EXPECT_LE(Gallery().strip->cache->size(), std::size_t(Paint::PaintingGallery::kCacheSize));
    EXPECT_LE(Shown(), 10);
  }
  EXPECT_GT(Gallery().strip->firstShown(), 20) << "the strip scrolled";
  EXPECT_EQ(Gallery().strip->images[0]->sprite, nullptr) << "cells out of view let their thumbnail go";
  const std::string broken = (Album() / "Railbury 57.jpg").string();
  EXPECT_TRUE(Gallery().strip->cache->Failed(broken));
  EXPECT_TRUE(Logged("Gallery: skipped " + broken + " (not a picture that can be read"));
}

class PaintGalleryShapes : public PaintGallery, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().first;
    height_ = GetParam().second;
    PaintGallery::Configure(o);
  }
};

// At every screen shape the board, its strip and its close key lie on the screen.
TEST_P(PaintGalleryShapes, TheGalleryFitsTheScreen) {
  AlbumFixture::WriteAlbum(Album(), 5, -1, 1334, 750);
  OpenGallery();
  for (const char* name : {"GalleryBoard", "GalleryClose", "Painting0", "GalleryButton"}) {
    engine::GameObject* o = Active(name);
    ASSERT_TRUE(o) << name;
    engine::Rect r = o->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(screen_rects::Inside(r, {-1, -1, float(width_) + 2, float(height_) + 2}))
        << name << " " << screen_rects::Str(r);
  }
  Shot("gallery_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png");
  Tap("Painting1");
  Shot("gallery_large_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaintGalleryShapes,
                         ::testing::Values(std::pair{1334, 750}, std::pair{2048, 1536}, std::pair{2340, 1080}));

}  // namespace
