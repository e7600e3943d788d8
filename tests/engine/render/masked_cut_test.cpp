// Cutting a piece out of a picture through a mask: where it is taken from (an atlas region
// too), how the mask's alpha shapes it, and what lies past the picture's edge.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/masked_cut.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

using engine::RectInt;
using engine::Sprite;
using engine::Texture;

// A picture whose every pixel tells where it is: red = x, green = y, half-transparent.
std::shared_ptr<Texture> Numbered(int w, int h) {
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixelRaw(x, y, 0x80000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8);
  return t;
}

TEST(MaskedCut, TakesTheRegionAtLeftBottomOfTheSpritesOwnRectAndMultipliesAlpha) {
  // The picture is the region (2, 1) 6 x 5 of a larger atlas.
  auto picture = Sprite::Create(Numbered(10, 8), RectInt{2, 1, 6, 5});
  // A 3 x 2 mask in the corner of its own atlas: opaque, clear, half; then a coloured opaque row.
  auto maskTexture = Texture::Create(5, 4);
  maskTexture->SetPixelRaw(1, 2, 0xFF000000u);
  maskTexture->SetPixelRaw(2, 2, 0x00FFFFFFu);
  maskTexture->SetPixelRaw(3, 2, 0x80123456u);
  for (int x = 1; x < 4; ++x) maskTexture->SetPixelRaw(x, 3, 0xFFFF00FFu);
  auto mask = Sprite::Create(maskTexture, RectInt{1, 2, 3, 2});

  auto cut = engine::MaskedCut(*picture, 1, 2, *mask);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->width(), 3);
  EXPECT_EQ(cut->height(), 2);
  // Cut (x, y) is atlas pixel (2 + 1 + x, 1 + 2 + y); its colour whatever the mask's.
  EXPECT_EQ(cut->GetPixelRaw(0, 0), 0x80000000u | 3u << 16 | 3u << 8);
  EXPECT_EQ(cut->GetPixelRaw(1, 0) >> 24, 0u) << "a clear mask pixel hides the picture";
  EXPECT_EQ(cut->GetPixelRaw(2, 0), 0x40000000u | 5u << 16 | 3u << 8) << "half of half";
  for (int x = 0; x < 3; ++x)
    EXPECT_EQ(cut->GetPixelRaw(x, 1), 0x80000000u | std::uint32_t(3 + x) << 16 | 4u << 8) << x;
}

TEST(MaskedCut, WhatLiesPastThePicturesRegionIsTransparent) {
  auto picture = Sprite::Create(Numbered(10, 10), RectInt{2, 2, 4, 4});
  auto maskTexture = Texture::Create(4, 4);
  maskTexture->Fill({1, 1, 1, 1});
  auto mask = Sprite::CreateWhole(maskTexture);

  struct Case {
    int left, bottom;
    RectInt inside;  // the cut's pixels that come from the region
  };
  for (Case c : {Case{-2, 0, {2, 0, 2, 4}}, Case{2, -1, {0, 1, 2, 3}}, Case{3, 3, {0, 0, 1, 1}},
                 Case{5, 0, {0, 0, 0, 0}}}) {
    auto cut = engine::MaskedCut(*picture, c.left, c.bottom, *mask);
    ASSERT_TRUE(cut);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const bool in = x >= c.inside.x && x < c.inside.x + c.inside.w && y >= c.inside.y && y < c.inside.y + c.inside.h;
        const std::uint32_t want = in ? 0x80000000u | std::uint32_t(2 + c.left + x) << 16 | std::uint32_t(2 + c.bottom + y) << 8 : 0u;
        EXPECT_EQ(cut->GetPixelRaw(x, y), want) << "left " << c.left << " bottom " << c.bottom << " at " << x << "," << y;
      }
  }
}

}  // namespace
