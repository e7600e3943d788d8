// The colouring pictures as they are cooked: each one's areas, palette and numbers. A number must
// sit well inside its own area, on the area's own colour, where no other area's picture covers
// the page, so a child's tap on it reaches that area; every colour of a palette is used and every
// palette has a colour dark enough for a white number.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/platform/resources.h"
#include "engine/render/texture.h"
#include "frame/manager_palette.h"
#include "games/colouring/pictures.h"
#include "tests/engine/engine_fixture.h"

namespace {

using Areas::AreaArt;
using Areas::PictureArt;

class ColouringContent : public EngineFixture {
 protected:
  static std::shared_ptr<engine::Texture> Art(const PictureArt& p, const std::string& name) {
    return engine::Resources::LoadTexture(Areas::ArtFolder(p) + name);
  }
  // The area's picture at a page point (art pixels); clear outside its picture.
  static engine::Color At(const engine::Texture& t, const AreaArt& a, engine::Vec2 page) {
    // Texture rows count from the bottom; the page's from the top.
    const int x = int(page.x - a.at.x), y = t.height() - 1 - int(page.y - a.at.y);
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return {0, 0, 0, 0};
    return t.GetPixel(x, y);
  }
};

TEST_F(ColouringContent, EveryPictureHasItsAreasPaletteAndNumbersInPlace) {
  constexpr float kRoom = 18;  // art pixels of the area all round its number
  ASSERT_GE(Areas::Pictures().size(), 8u);
  for (const PictureArt& p : Areas::Pictures()) {
    SCOPED_TRACE(p.name);
    EXPECT_GE(p.areas.size(), 5u);
    EXPECT_LE(p.areas.size(), 12u);
    ASSERT_GE(p.palette.size(), 1u);
    EXPECT_LE(p.palette.size(), 8u) << "eight colour buttons";
    EXPECT_TRUE(engine::Resources::LoadClip(p.sound)) << "its finishing sound";
    auto page = Art(p, "outline");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width(), int(Areas::kArtSize.x));
    EXPECT_EQ(page->height(), int(Areas::kArtSize.y));

    std::set<int> used;
    bool          dark = false;
    for (int hex : p.palette) {
      engine::Color c = ManagerPalette::Hex2Color(hex, 1);
      dark            = dark || (c.r + c.g + c.b) * 0.33f < 0.3f;
    }
    EXPECT_TRUE(dark) << "a colour with a white number";
    std::vector<std::shared_ptr<engine::Texture>> art;
    for (const AreaArt& a : p.areas) art.push_back(Art(p, a.image));
    for (std::size_t i = 0; i < p.areas.size(); ++i) {
      const AreaArt& a = p.areas[i];
      SCOPED_TRACE(a.image);
      ASSERT_TRUE(art[i]);
      ASSERT_GE(a.number, 1);
      ASSERT_LE(a.number, int(p.palette.size()));
      used.insert(a.number);
      const engine::Color want = ManagerPalette::Hex2Color(p.palette[std::size_t(a.number - 1)], 1);
      const engine::Color got  = At(*art[i], a, a.label);
      EXPECT_GE(got.a, 0.99f) << "the number lies on its area";
      EXPECT_NEAR(got.r, want.r, 0.02f) << "on the area's own colour";
      EXPECT_NEAR(got.g, want.g, 0.02f);
      EXPECT_NEAR(got.b, want.b, 0.02f);
      for (int k = 0; k < 8; ++k) {
        const float        angle = float(k) * 0.785398f;
        const engine::Vec2 round{a.label.x + kRoom * std::cos(angle), a.label.y + kRoom * std::sin(angle)};
        EXPECT_GE(At(*art[i], a, round).a, 0.5f) << "room round the number towards " << k * 45 << " degrees";
      }
      for (std::size_t j = 0; j < p.areas.size(); ++j) {
        if (j == i || !art[j]) continue;
        EXPECT_LT(At(*art[j], p.areas[j], a.label).a, 0.5f) << p.areas[j].image << " covers the number";
      }
    }
    EXPECT_EQ(used.size(), p.palette.size()) << "every colour button has areas to colour";
  }
}

}  // namespace
