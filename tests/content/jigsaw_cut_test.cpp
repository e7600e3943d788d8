// The jigsaw cutting tool: pieces tile the picture exactly (every point in one piece), joints
// really interlock, rectangles hold their pieces, and a broken cut file names its line.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/cook/jigsaw_cut.h"

namespace {

using cook::CutPiece;
using cook::CutPoint;

TEST(JigsawCut, PiecesTileThePictureAndInterlock) {
  constexpr int kW = 1200, kH = 900;
  const std::vector<CutPiece> pieces = cook::CutGrid(kW, kH, 4, 5, 37);
  ASSERT_EQ(pieces.size(), 20u);
  int bulges = 0;
  // The half-pixel offset below keeps the sample points off whole-number lines such as the
  // picture's edge, where ownership would be ambiguous.
  for (int y = 3; y < kH; y += 7)
    for (int x = 2; x < kW; x += 7) {
      // A gap between pieces leaves owners at 0 and an overlap makes it 2 or more. The assertion
      // also guards the lookup that follows, which relies on a piece's id being its index in the
      // vector.
      int owners = 0, owner = -1;
      for (const CutPiece& p : pieces)
        if (cook::InsidePolygon(p.polygon, {x + 0.5, y + 0.5})) ++owners, owner = p.id;
      ASSERT_EQ(owners, 1) << "point " << x << "," << y;
      const CutPiece& p = pieces[std::size_t(owner)];
      EXPECT_TRUE(x >= p.left && x < p.left + p.width && y >= p.bottom && y < p.bottom + p.height)
          << "piece " << owner << "'s rectangle misses " << x << "," << y;
      // A point outside its owner's cell lies in a tab. The grid has 172 by 129 points, 22188 in
      // all, so the 1000 asked for below is about 4.5% of them.
      if (x < p.cellLeft || x >= p.cellRight || y < p.cellBottom || y >= p.cellTop) ++bulges;
    }
  EXPECT_GT(bulges, 1000) << "tabs reach into the neighbours' cells";
  // Reading order from the top-left; a corner piece has two straight outer edges.
  EXPECT_EQ(pieces[0].left, 0);
  // y grows upward, so the top row's rectangles end at the picture's height.
  EXPECT_EQ(pieces[0].bottom + pieces[0].height, kH);
  EXPECT_EQ(pieces[19].cellRight, kW);
  EXPECT_EQ(pieces[19].cellBottom, 0);
}

TEST(JigsawCut, TheSameSeedCutsTheSameAndEverySizeIsOneLine) {
  std::istringstream in("# sizes\npicture 600 450\nsize 2 3 seed 5\nsize 3 4 seed 6  # twelve\n");
  cook::CutPlan plan = cook::ParseCutPlan(in, "cuts.cut");
  ASSERT_EQ(plan.sizes.size(), 2u);
  EXPECT_EQ(plan.sizes[1].pieces.size(), 12u);
  EXPECT_EQ(cook::PiecesJson(plan.sizes[0], 600, 450),
            cook::PiecesJson({2, 3, 5, cook::CutGrid(600, 450, 2, 3, 5)}, 600, 450));
  EXPECT_NE(cook::PiecesJson(plan.sizes[0], 600, 450),
            cook::PiecesJson({2, 3, 6, cook::CutGrid(600, 450, 2, 3, 6)}, 600, 450));
  EXPECT_NE(cook::MaskSvg(plan.sizes[0].pieces[0]).find("width=\"" + std::to_string(plan.sizes[0].pieces[0].width)),
            std::string::npos);

  // In order: a size before its picture, a letter for a count, no seed, an unknown word, a count
  // of 200, and a picture without sizes.
  for (const char* bad : {"size 2 3 seed 5\n", "picture 600 450\nsize 2 x seed 5\n", "picture 600 450\nsize 2 3\n",
                          "picture 600 450\ncut 2 3 seed 1\n", "picture 600 450\nsize 200 3 seed 1\n", "picture 600 450\n"}) {
    std::istringstream broken(bad);
    EXPECT_THROW(cook::ParseCutPlan(broken, "bad.cut"), cook::CutError) << bad;
  }
  std::istringstream second("picture 600 450\n\nsize 2 3 seed\n");
  try {
    cook::ParseCutPlan(second, "bad.cut");
    ADD_FAILURE() << "accepted a size without its seed";
  } catch (const cook::CutError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.cut:3:"), std::string::npos) << e.what();
  }
}

}  // namespace
