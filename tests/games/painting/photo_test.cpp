// The photo of the picture: what it holds, keeping it in the gallery (never over an earlier
// one), throwing it away, and a gallery that fails.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/folders.h"
#include "engine/platform/gallery.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/painting/sticker.h"
#include "tests/games/painting/paint_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;

// About 0.118 per channel on the 0 to 1 scale, for comparing a decoded JPEG with the pixels it was
// made from.
constexpr float kJpeg = 30.0f / 255;  // what the compression may change

class PaintPhoto : public PaintFixture {
 protected:
  // A picture with strokes, stamps and a sticker moved to the right.
  void PaintAPicture() {
    // The marker's band is drawn before any colour is tapped, so it keeps the starting colour; the
    // test reads that colour from the canvas instead of naming it.
    Tap("Brush3");
    Stroke({{300, 400}, {500, 400}, {700, 400}});
    Tap("Color8");
    Tap("Brush0");
    Stroke({{300, 250}, {700, 250}});
    Tap("Stamp0");
    // The colour is chosen after the stamp and before the press, so the imprint takes this one and
    // not the Color8 of the thin stroke.
    Tap("Color6");
    Press({850, 250});
    Release({850, 250});
    Tap("StickersTab");
    Tap("Sticker4");
    // A new sticker is added at the end of the list, so back() is the one just tapped.
    Vec2 at = controller().stickerList.back()->GetComponent<Paint::Sticker>()->screenPosition();
    Press(at);
    Move(at + Vec2{20, 0});
    Move(at + Vec2{320, 40});
    Release(at + Vec2{320, 40});
    Advance(2.5);  // the sticker's selection runs out
  }
  void TakePhoto() {
    Tap("CameraButton");
    Advance(0.6);  // one frame without tools, the flash, the photo
  }
  fs::path Album() const { return fs::path(engine::Folders::pictures()) / "Railbury"; }
  std::vector<std::string> Pictures() const {
    std::vector<std::string> names;
    // The album may not exist before the first photo is kept, and iterating over a missing folder
    // throws; the result is then an empty list.
    if (fs::exists(Album()))
      for (auto& e : fs::directory_iterator(Album())) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to be compared as a
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Alpha is left out of the comparison, and a tolerance of 0 asks for equal channels.
  static bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
  }
  // Copies a picture where RAILBURY_SHOTS says, to look at it.
  static void Keep(const fs::path& file, const std::string& as) {
    if (const char* shots = std::getenv("RAILBURY_SHOTS")) {
      fs::create_directories(shots);
      fs::copy_file(file, fs::path(shots) / as, fs::copy_options::overwrite_existing);
    }
  }
};

TEST_F(PaintPhoto, TheKeptPhotoIsAJpegOfThePaintingInTheRailburyAlbum) {
  PaintAPicture();
  // Both values are taken before the photo: the band's colour from the canvas itself, and the
  // button's place while the button is still active, as At fails for an inactive object.
  Color band   = engine::Texture::FromArgb(canvas().GetPixelRaw(500, 400));
  Vec2  button = At("CameraButton");
  TakePhoto();
  // This has to stop the test when there is no photo, since the pointer is dereferenced below.
  ASSERT_TRUE(controller().camText);
  EXPECT_TRUE(controller().cameraFotoObject->activeInHierarchy());
  EXPECT_EQ(controller().cameraFotoImage->sprite, controller().camSprite);
  EXPECT_TRUE(Active("Photo") && Active("KeepButton") && Active("TrashButton"));
  EXPECT_TRUE(controller().canvas->enabled()) << "the tools are back behind the photo";
  const engine::Texture& photo = *controller().camText;
  EXPECT_EQ(photo.width(), 1334);
  EXPECT_EQ(photo.height(), 750);
  // Painting, stamp and sticker; no tools, no menu.
  EXPECT_TRUE(Near(photo.GetPixel(500, 400), band, 2.5f / 255));
  EXPECT_TRUE(Near(photo.GetPixel(850, 250), {1, 0.824f, 0.247f, 1}, 3.0f / 255)) << "the yellow star";
  Color white{1, 1, 1, 1};
  // The spot where the camera button stood must be plain white with no tolerance, so even a faint
  // trace of the tools would fail.
  EXPECT_TRUE(Near(photo.GetPixel(int(button.x), int(button.y)), white, 0));
  EXPECT_TRUE(Near(photo.GetPixel(60, 300), white, 0)) << "the tools' panel";
  EXPECT_TRUE(Near(photo.GetPixel(70, 680), white, 0)) << "the menu's return button";
  Vec2  sticker = controller().stickerList.back()->GetComponent<Paint::Sticker>()->screenPosition();
  // The colour is copied, because it is compared with the JPEG after the photo is kept and camText
  // is released soon after.
  Color onSticker = photo.GetPixel(int(sticker.x), int(sticker.y));
  EXPECT_FALSE(Near(onSticker, white, 0.05f)) << "the sticker is in the photo";

  Tap("KeepButton");
  Advance(0.3);
  // The name depends on the day and not on the time, so it can be worked out here after the file
  // was written.
  std::string name = Paint::Controller::PhotoFileName(std::time(nullptr));
  ASSERT_EQ(Pictures(), std::vector<std::string>{name});
  EXPECT_TRUE(Logged("Gallery: picture saved as " + (Album() / name).string()));
  auto jpeg = engine::Texture::LoadFile((Album() / name).string());
  ASSERT_TRUE(jpeg);
  Keep(Album() / name, "paint_photo.jpg");
  EXPECT_EQ(jpeg->width(), 1334);
  EXPECT_EQ(jpeg->height(), 750);
  EXPECT_TRUE(Near(jpeg->GetPixel(500, 400), band, kJpeg));
  EXPECT_TRUE(Near(jpeg->GetPixel(850, 250), {1, 0.824f, 0.247f, 1}, kJpeg));
  EXPECT_TRUE(Near(jpeg->GetPixel(60, 300), white, kJpeg));
  EXPECT_TRUE(Near(jpeg->GetPixel(int(sticker.x), int(sticker.y)), onSticker, kJpeg));

  Advance(1);  // the photo flies away
  EXPECT_FALSE(Active("Photo"));
  // Once the photo has gone, its texture and the image's sprite must both be let go, and the
  // controller must be ready for another photo.
  EXPECT_FALSE(controller().camText);
  EXPECT_FALSE(controller().cameraFotoImage->sprite);
  EXPECT_FALSE(controller().photoBusy());

  // A second photo the same day keeps the first.
  std::string first = Pictures()[0];
  auto        bytes = [&](const std::string& n) {
    std::ifstream in(Album() / n, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  // The contents are read before the second photo is taken, so that an overwrite under the same
  // name would show as a difference.
  std::string firstBytes = bytes(first);
  Stroke({{300, 600}, {700, 600}});
  TakePhoto();
  Tap("KeepButton");
  Advance(1.3);
  // Cutting four characters removes .jpg, and the number goes in before it: a.jpg becomes a
  // (2).jpg.
  std::string second = name.substr(0, name.size() - 4) + " (2).jpg";
  // The second photo sorts first because a space comes before a dot in character order.
  EXPECT_EQ(Pictures(), (std::vector<std::string>{second, name}));
  EXPECT_EQ(bytes(first), firstBytes);
}

// A photo taken right after placing a sticker, while its handles still show: the kept picture
// is the same as one taken once the selection has run out.
TEST_F(PaintPhoto, APhotoRightAfterPlacingAStickerHasNoneOfItsHandles) {
  Tap("StickersTab");
  Tap("Sticker4");
  ASSERT_TRUE(Active("StickerClose0") && Active("StickerResize0"));
  // The handles' centres are noted while they are active; after the selection runs out, At would
  // find nothing there.
  const std::vector<Vec2> handles = {At("StickerClose0"), At("StickerResize0")};
  TakePhoto();
  Tap("KeepButton");
  Advance(1.3);
  std::vector<std::string> kept = Pictures();
  ASSERT_EQ(kept.size(), 1u);
  auto jpeg = engine::Texture::LoadFile((Album() / kept[0]).string());
  ASSERT_TRUE(jpeg);
  Keep(Album() / kept[0], "paint_photo_sticker.jpg");

  Advance(2.5);  // nothing is selected now: the picture as it should be
  ASSERT_FALSE(Active("StickerClose0"));
  TakePhoto();
  ASSERT_TRUE(controller().camText);
  // This is the photo in memory, not yet kept, while the first one was read back from its JPEG,
  // hence the JPEG tolerance below.
  const engine::Texture& clean = *controller().camText;
  // Each handle is sampled on a grid of 7 x 7 points, from 24 pixels before its centre to 24 after
  // it in steps of 8.
  for (Vec2 handle : handles)
    for (int dy = -24; dy <= 24; dy += 8)
      for (int dx = -24; dx <= 24; dx += 8) {
        const int x = int(handle.x) + dx, y = int(handle.y) + dy;
        EXPECT_TRUE(Near(jpeg->GetPixel(x, y), clean.GetPixel(x, y), kJpeg)) << "a handle's pixel at " << x << ", " << y;
      }
}

TEST_F(PaintPhoto, ThrowingThePhotoAwaySavesNothingAndPaintingGoesOn) {
  Stroke({{300, 400}, {700, 400}});
  TakePhoto();
  Stroke({{300, 200}, {700, 200}});  // on the photo's backdrop
  // The box spans rows 190 to 209 around the stroke at 200. The same stroke is repeated after the
  // photo is thrown away and must then leave paint in the same box, which shows that the photo was
  // what held it back.
  EXPECT_EQ(PaintedIn({300, 190, 400, 20}), 0) << "no painting under the photo";
  Tap("TrashButton");
  Advance(1);
  EXPECT_FALSE(Active("Photo"));
  EXPECT_FALSE(controller().camText);
  EXPECT_TRUE(Pictures().empty());
  Stroke({{300, 200}, {700, 200}});
  EXPECT_GT(PaintedIn({300, 190, 400, 20}), 0);
}

TEST_F(PaintPhoto, AGalleryErrorShowsItsTextAndThePhotoStays) {
  // The parent folder must exist first, or the stream below would fail to open without a word and
  // nothing would block the album.
  fs::create_directories(engine::Folders::pictures());
  std::ofstream(Album()) << "a file where the album should be";
  Stroke({{300, 400}, {700, 400}});
  TakePhoto();
  Tap("KeepButton");
  Advance(0.3);
  ASSERT_TRUE(Active("ErrorPanel"));
  // This refers to the panel's live text, so it is used before the panel is closed.
  const std::string& shown = controller().errorText->text;
  EXPECT_NE(shown.find(Album().string()), std::string::npos) << shown;
  EXPECT_TRUE(Logged("Paint: the photo was not saved: " + shown));
  EXPECT_TRUE(Active("Photo"));
  // The photo must outlive the failed save, because the second tap on KeepButton below saves it
  // without taking it again.
  EXPECT_TRUE(controller().camText);

  Tap("ErrorCloseButton");
  EXPECT_FALSE(Active("ErrorPanel"));
  EXPECT_TRUE(Active("Photo"));
  // Kept again once the way is clear.
  fs::remove(Album());
  Tap("KeepButton");
  Advance(1.3);
  EXPECT_EQ(Pictures().size(), 1u);
  EXPECT_FALSE(Active("Photo"));
}

TEST(PaintPhotoName, TheDaysDateWithItsSeparatorsMadeSafe) {
  // A slash becomes a hyphen, while spaces and colons become underscores; the dots of the second
  // date stay as they are.
  EXPECT_EQ(Paint::Controller::PhotoFileName("12/22/2026 12:00:00 AM"), "Railbury12-22-2026_12_00_00_AM.jpg");
  EXPECT_EQ(Paint::Controller::PhotoFileName("22.12.2026 00:00:00"), "Railbury22.12.2026_00_00_00.jpg");
  auto at = [](int day, int hour, int minute) {
    std::tm t{};
    // Years count from 1900 and months from 0, so 11 is December. The -1 leaves it to mktime to
    // decide on daylight saving time.
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = day, t.tm_hour = hour, t.tm_min = minute, t.tm_isdst = -1;
    return std::mktime(&t);
  };
  std::string morning = Paint::Controller::PhotoFileName(at(22, 9, 15));
  EXPECT_EQ(morning, Paint::Controller::PhotoFileName(at(22, 21, 40))) << "one name all day";
  EXPECT_NE(morning, Paint::Controller::PhotoFileName(at(23, 9, 15)));
  EXPECT_EQ(morning.find_first_of("/: "), std::string::npos) << morning;
  // A time and the date text of that day's midnight must lead to one name, so the two forms of
  // PhotoFileName agree.
  EXPECT_EQ(morning, Paint::Controller::PhotoFileName(engine::Gallery::DateTimeText(at(22, 0, 0))));
}

}  // namespace
