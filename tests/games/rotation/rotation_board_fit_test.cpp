// Fitting pictures to the rotation board: padding to the board's proportions (or none within
// the tolerance) and the cells the pieces are cut from.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/texture.h"
#include "games/rotation/board_fit.h"

namespace {

using MatchRotation::Cell;
using MatchRotation::PadToBoard;

const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kBlue{0, 0, 1, 1};

std::shared_ptr<engine::Texture> Picture(int w, int h) {
  auto t = engine::Texture::Create(w, h);
  t->Fill(kBlue);
  return t;
}

bool Is(const engine::Texture& t, int x, int y, engine::Color c) {
  return t.GetPixelRaw(x, y) == engine::Texture::ToArgb(c);
}

TEST(RotationBoardFit, AWidePictureOnASquareBoardGetsBandsAboveAndBelow) {
  auto padded = PadToBoard(Picture(400, 300), 1.0f, kYellow);
  ASSERT_EQ(padded->width(), 400);
  ASSERT_EQ(padded->height(), 400);
  for (int x : {0, 199, 399}) {
    for (int y : {0, 49, 350, 399}) EXPECT_TRUE(Is(*padded, x, y, kYellow)) << x << ", " << y;
    for (int y : {50, 200, 349}) EXPECT_TRUE(Is(*padded, x, y, kBlue)) << x << ", " << y;
  }
}

TEST(RotationBoardFit, ATallPictureGetsBandsBesideIt) {
  auto padded = PadToBoard(Picture(300, 400), 1.0f, kYellow);
  ASSERT_EQ(padded->width(), 400);
  ASSERT_EQ(padded->height(), 400);
  for (int y : {0, 399}) {
    for (int x : {0, 49, 350, 399}) EXPECT_TRUE(Is(*padded, x, y, kYellow)) << x << ", " << y;
    for (int x : {50, 349}) EXPECT_TRUE(Is(*padded, x, y, kBlue)) << x << ", " << y;
  }
}

TEST(RotationBoardFit, PicturesWithinTheToleranceAreUsedAsTheyAre) {
  struct Case {
    int w, h;
    float relation;
  } cases[] = {{400, 400, 1}, {420, 400, 1}, {400, 420, 1}, {400, 300, 1.3f}, {800, 600, 4.0f / 3}};
  for (const Case& c : cases) {
    auto picture = Picture(c.w, c.h);
    EXPECT_EQ(PadToBoard(picture, c.relation, kYellow), picture) << c.w << " x " << c.h << " on " << c.relation;
  }
}

TEST(RotationBoardFit, AnOddRemainderLeavesNoClearLine) {
  // 400 x 301 on a square board: 99 rows to share, so one band is a row taller.
  auto padded = PadToBoard(Picture(400, 301), 1.0f, kYellow);
  ASSERT_EQ(padded->height(), 400);
  int yellow = 0;
  for (int y = 0; y < 400; ++y) {
    EXPECT_EQ(padded->GetPixel(200, y).a, 1.0f) << "row " << y << " is clear";
    yellow += Is(*padded, 200, y, kYellow);
  }
  EXPECT_EQ(yellow, 99);
}

TEST(RotationBoardFit, CellsTileTheTextureRowByRowFromTheTopLeft) {
  // y runs up in textures, so row 0 is the top third.
  EXPECT_EQ(Cell(900, 900, 3, 3, 0, 0), (engine::RectInt{0, 600, 300, 300}));
  EXPECT_EQ(Cell(900, 900, 3, 3, 2, 2), (engine::RectInt{600, 0, 300, 300}));
  EXPECT_EQ(Cell(1000, 1000, 3, 3, 1, 1), (engine::RectInt{333, 333, 333, 333}));
  EXPECT_EQ(Cell(1000, 1000, 3, 3, 2, 0), (engine::RectInt{666, 666, 334, 334}));
}

}  // namespace
