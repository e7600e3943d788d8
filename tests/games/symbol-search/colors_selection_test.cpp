// Marking a word: what a sliding finger marks, and which releases count as the word.
#include <gtest/gtest.h>

#include "engine/input/pointer_router.h"
#include "tests/games/symbol-search/colors_fixture.h"

namespace {

using Place = std::pair<int, int>;

// Drives the board with an injected finger and checks the marked cells, the answer counts and what
// follows an answer. Most tests lay known symbols over the dealt ones or take the dealt word from
// the log. A wrong release keeps the puzzle, while a right one deals new symbols at once, and
// cells ignore the pointer until their fade ends. Settle must therefore come between a right
// answer and the next press.
class ColorsSelection : public ColorsFixture {};

// The first puzzle's square is rows and columns 1 to 3.
TEST_F(ColorsSelection, TheSlideMarksAStraightLineFromTheFirstCell) {
  // The line always runs from the first cell to the one under the finger. From (1, 1) to (3, 1) it
  // takes in (2, 1) although the finger never touched it; to (2, 3) the steps are 1 row and 2
  // columns, which is no straight line or diagonal, so only the first cell stays.
  struct Case {
    const char*        what;
    std::vector<Place> path;    // pressed first, then slid over in turn (not released)
    std::vector<Place> marked;
  } cases[] = {
      {"a press marks its cell", {{1, 1}}, {{1, 1}}},
      {"straight on, cell by cell", {{1, 1}, {1, 2}, {1, 3}}, {{1, 1}, {1, 2}, {1, 3}}},
      {"a jump to the far end fills the cells between", {{1, 1}, {3, 1}}, {{1, 1}, {2, 1}, {3, 1}}},
      {"back over a marked cell shrinks to it", {{1, 1}, {1, 2}, {1, 3}, {1, 2}}, {{1, 1}, {1, 2}}},
      {"back onto the first cell leaves it alone", {{1, 1}, {1, 3}, {1, 1}}, {{1, 1}}},
      {"a turn is recomputed from the first cell", {{1, 1}, {1, 2}, {2, 1}}, {{1, 1}, {2, 1}}},
      {"a turn onto a diagonal", {{1, 1}, {1, 2}, {2, 2}}, {{1, 1}, {2, 2}}},
      {"leftwards and upwards", {{3, 3}, {3, 1}}, {{3, 3}, {3, 2}, {3, 1}}},
      {"rows and columns unequal: only the first", {{1, 1}, {2, 3}}, {{1, 1}}},
  };
  Play();
  // Laid once for all the cases: each of them ends in a wrong answer, which leaves these symbols
  // in place.
  Lay(1, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}, {9, 10, 11});  // no release finds this word
  for (const Case& c : cases) {
    Down(c.path.front());
    for (std::size_t k = 1; k < c.path.size(); ++k) Over(c.path[k]);
    EXPECT_EQ(Marked(), c.marked) << c.what;
    // The selection's list and each cell's own flag are separate state and have to agree, both
    // here and after the release.
    for (const Place& p : c.marked) EXPECT_TRUE(Cell(p.first, p.second)->marked) << c.what;
    // Let go off the board: the press's cell ends it, a wrong answer that keeps the puzzle.
    Pointer(engine::PointerPhase::Up, {2, 2});
    EXPECT_TRUE(Marked().empty()) << c.what;
    // Goes over the whole square, not just the path, to catch a cell marked on the way and dropped
    // by a later turn.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_FALSE(Cell(i, j)->marked) << c.what << " leaves " << i << "," << j;
  }
  EXPECT_EQ(Game()->correctAnswers, 0);
}

TEST_F(ColorsSelection, OnlyThreeInALineReadingTheWordInOrderIsRight) {
  Play();
  auto wrong = Count(Level::OnAnswerWrong);
  // Row 1 reads the word 1 2 3 left to right, column 1 downwards; nothing else does.
  auto lay = [] { Lay(1, {{1, 2, 3}, {2, 5, 6}, {3, 7, 8}}, {1, 2, 3}); };
  struct Case {
    const char*        what;
    std::vector<Place> path;
    bool               right;
  } cases[] = {
      {"a tap is a selection of one", {{1, 1}}, false},
      {"two cells", {{1, 1}, {1, 2}}, false},
      {"the word's cells from the other end", {{1, 3}, {1, 2}, {1, 1}}, false},
      {"an unequal slant marks the first cell only", {{1, 1}, {2, 3}}, false},
      {"three cells of other symbols", {{1, 3}, {3, 3}}, false},
      {"the word in its row", {{1, 1}, {1, 2}, {1, 3}}, true},
      {"the same symbols in another line count too", {{1, 1}, {3, 1}}, true},
  };
  // A running total, as correctAnswers is never reset between cases; wrong answers are compared by
  // their difference instead.
  int right = 0;
  for (const Case& c : cases) {
    // Laid again for each case, because a right answer has replaced both the symbols and the word.
    lay();
    const int wrongBefore = *wrong;
    Drag(c.path);
    if (c.right) ++right;
    EXPECT_EQ(Game()->correctAnswers, right) << c.what;
    EXPECT_EQ(*wrong - wrongBefore, c.right ? 0 : 1) << c.what;
    Settle();
  }
}

TEST_F(ColorsSelection, BlankCellsAndTheBackgroundAloneDoNothing) {
  Play();
  auto wrong = Count(Level::OnAnswerWrong);
  Down({0, 0});  // outside the first square: blank
  EXPECT_TRUE(Marked().empty());
  Over({1, 1});
  EXPECT_TRUE(Marked().empty()) << "a press that began on a blank cell selects nothing";
  Up({1, 1});
  // The board's frame below the last row, between no cells.
  const engine::Vec2 corner = At({5, 0}) + engine::Vec2{-50, -55};
  // Makes sure the press really lands on the board itself; if it hit a cell or nothing, the zero
  // counts below would prove little.
  ASSERT_EQ(engine::PointerRouter::ObjectAt(corner), engine::GameObject::Find("Board"));
  Pointer(engine::PointerPhase::Down, corner);
  Pointer(engine::PointerPhase::Up, corner);
  EXPECT_EQ(*wrong, 0);
  EXPECT_EQ(Game()->correctAnswers, 0);
}

TEST_F(ColorsSelection, ARightWordScoresJumpsTheHostFliesPointsAndDealsAnother) {
  Crosswords::Controller* game = Play();
  const int   scoreBefore = game->score;
  auto        word        = LoggedWord();
  ASSERT_TRUE(word);
  // The word spans three cells, so the mean of its ends is a whole cell: (1, 3) and (3, 1) give
  // (2, 2).
  Drag({word->first, {(word->first.first + word->second.first) / 2, (word->first.second + word->second.second) / 2},
        word->second});
  EXPECT_EQ(game->correctAnswers, 1);
  // Exactly one word's points, so the first word must not raise the level as well.
  EXPECT_EQ(game->score, scoreBefore + game->pointsWord);
  ASSERT_NE(game->skelVarrow.Get(), nullptr);
  ASSERT_NE(game->skelVarrow->state()->current(0), nullptr);
  EXPECT_EQ(game->skelVarrow->state()->current(0)->name, "jump");
  ASSERT_NE(engine::GameObject::Find("FlyingPoints"), nullptr) << "the points rise from the strip";
  EXPECT_TRUE(Logged("Colors: puzzle 2,"));
  Frames(150);
  EXPECT_EQ(game->skelVarrow->state()->current(0)->name, "idle") << "back to idle after the jump";
  EXPECT_EQ(engine::GameObject::Find("FlyingPoints"), nullptr) << "and the points gone";
}

TEST_F(ColorsSelection, SymbolsFadeOutAndTheNewOnesIn) {
  Crosswords::Controller* game = Play();
  // The cell (2, 2) lies in the square at every side from 3 to 6, so it holds a symbol both before
  // and after the deal.
  Crosswords::Grid* cell = Cell(2, 2);
  EXPECT_EQ(cell->simbol->color.a, 1) << "shown after the first fade-in";
  game->nextLevel();
  EXPECT_TRUE(cell->disabled) << "a refreshing cell ignores the pointer";
  float lowest = 1;
  bool  between = false;
  // Samples one frame at a time, since a single look at the end would find the symbol shown again
  // and miss the fade. A plain switch from 1 to 0 and back would leave between false.
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    const float a = cell->simbol->color.a;
    lowest  = std::min(lowest, a);
    between = between || (a > 0.05f && a < 0.95f);
  }
  EXPECT_EQ(lowest, 0) << "the old symbol went";
  EXPECT_TRUE(between) << "through a real fade";
  EXPECT_FALSE(cell->disabled);
  EXPECT_EQ(cell->simbol->color.a, 1);
}

}  // namespace
