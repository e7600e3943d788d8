/*
 * Checks the numbers behind painting without drawing anything: how a brush's square source weights
 * are resampled to a stamp of a given size, how a picture's alpha becomes a pattern, and what
 * range the built-in shapes keep to. Sources are small and numbered, so a wrong result shows which
 * cell was read.
 */
#include "games/painting/brush.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace {

using Paint::ArrayFloats;
using Paint::Brush;
using Paint::Pattern;

// original[r].array[c] = 10 r + c: every weight says where it came from.
Brush Numbered(int n, int size) {
  // Values stay distinct up to n = 10; with n = 3 they run from 0 to 22.
  Brush brush;
  brush.size = size;
  for (int r = 0; r < n; ++r) {
    ArrayFloats row;
    for (int c = 0; c < n; ++c) row.array.push_back(float(10 * r + c));
    brush.original.push_back(row);
  }
  return brush;
}

TEST(PaintBrush, MatrixResamplesTheSourceTransposedAndNearest) {
  struct Case {
    int size, i, j;
    float want;  // original[round(j / size * (N - 1))].array[round(i / size * (N - 1))], N = 3
  };
  // size 3: i / 3 * 2 is 0, 0.67, 1.33, so the last source row and column are never reached.
  // size 5: 0, 0.4, 0.8, 1.2, 1.6 round to 0, 0, 1, 1, 2.
  for (const Case& c : {Case{3, 0, 0, 0}, Case{3, 0, 1, 10}, Case{3, 1, 0, 1}, Case{3, 2, 2, 11},
                        Case{5, 0, 4, 20}, Case{5, 4, 0, 2}, Case{5, 4, 4, 22}, Case{5, 2, 3, 11}}) {
    // i picks the source column and j the row. For size 5 at 2,3 these are 0.8 and 1.2, both
    // rounding to 1, so the weight is 11.
    Pattern m = Numbered(3, c.size).GetMatrix(c.size);
    ASSERT_EQ(m.rows(), c.size);
    ASSERT_EQ(m.cols(), c.size);
    EXPECT_EQ(m(c.i, c.j), c.want) << "size " << c.size << " at " << c.i << "," << c.j;
  }
  // No source weights, or a size of zero, gives an empty pattern.
  EXPECT_TRUE(Brush{}.GetMatrix(10).empty());
  EXPECT_TRUE(Numbered(3, 0).GetMatrix(0).empty());
}

TEST(PaintBrush, StampPatternIsThePicturesAlphaRowsUp) {
  auto picture = engine::Texture::Create(3, 2);
  picture->SetPixel(2, 0, {1, 1, 1, 1});         // bottom-right
  picture->SetPixel(0, 1, {1, 1, 1, 0.2f});      // top-left
  Pattern p = Pattern::FromAlpha(*picture);
  ASSERT_EQ(p.rows(), 2);
  ASSERT_EQ(p.cols(), 3);
  EXPECT_FLOAT_EQ(p(0, 2), 1);
  // The tolerance is one step of an 8-bit channel.
  EXPECT_NEAR(p(1, 0), 0.2f, 1.0f / 255);
  EXPECT_FLOAT_EQ(p(0, 0), 0);
}

TEST(PaintBrush, ShapesAreSquareWeightsInRange) {
  for (auto* shape : {&Paint::Shapes::RoundHard, &Paint::Shapes::RoundSoft, &Paint::Shapes::Spray,
                      &Paint::Shapes::Marker}) {
    std::vector<ArrayFloats> rows = shape(24);
    ASSERT_EQ(rows.size(), 24u);
    // The largest weight found, so that a shape of nothing but zeros cannot pass the range checks.
    float most = 0;
    for (auto& row : rows) {
      ASSERT_EQ(row.array.size(), 24u);
      for (float w : row.array) {
        EXPECT_GE(w, 0);
        EXPECT_LE(w, 1);
        most = std::max(most, w);
      }
    }
    EXPECT_GT(most, 0.5f) << "a brush that hardly paints";
    EXPECT_EQ(rows[0].array[0], 0) << "the corner of a round brush";
  }
}

}  // namespace
