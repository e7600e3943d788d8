// The growing square, the filling rule, the hand of the first two puzzles and the end.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/image.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "tests/games/symbol-search/colors_fixture.h"

namespace {

// Plays the shipped game through the log's words or deals puzzles directly with nextLevel, then
// counts the symbols cell by cell. Play must come first, since the helpers look the controller up
// in the running scene. Settings changed after Play, such as gridImage or levelGridSize, touch
// only later deals, because the first puzzle is already on the board. The square of side s is
// centred, so its first row and column are (rows - s) / 2.
class ColorsLevels : public ColorsFixture {
 protected:
  // The ids of the cells in the square of side s from (o, o), and whether the rest are blank.
  static std::map<int, int> Counts(int s, int o, bool* restBlank) {
    // Blanks inside the square are counted too, under id -1, so callers must leave that key out or
    // reject it. When the square covers the whole grid no cell is outside, and restBlank stays
    // true.
    std::map<int, int> counts;
    *restBlank = true;
    for (int i = 0; i < Game()->rows; ++i)
      for (int j = 0; j < Game()->cols; ++j) {
        const int  id     = Cell(i, j)->id;
        const bool inside = i >= o && i < o + s && j >= o && j < o + s;
        if (inside) ++counts[id];
        else *restBlank = *restBlank && id == -1;
      }
    return counts;
  }
};

TEST_F(ColorsLevels, TheShippedSymbolsFillTheLargestSquare) {
  Crosswords::Controller* game = Play();
  ASSERT_EQ(game->rows, 6);
  ASSERT_EQ(game->cols, 6);
  ASSERT_GE(game->gridImage.size(), 12u);
  for (std::size_t a = 0; a < game->gridImage.size(); ++a) {
    ASSERT_NE(game->gridImage[a], nullptr) << Crosswords::kSymbols[a] << " did not load";
    // Comparing each image only with those before it covers every pair once; two equal images
    // would make different ids look the same on the board.
    for (std::size_t b = 0; b < a; ++b) EXPECT_NE(game->gridImage[a], game->gridImage[b]);
  }
  int largest = 0;
  for (const engine::Vec2& level : game->levelGridSize) {
    EXPECT_GE(int(level.y), 3) << "every square holds a word";
    largest = std::max(largest, int(level.y));
  }
  EXPECT_EQ(largest, game->rows) << "the last level plays the whole grid";
  EXPECT_TRUE(Crosswords::CanFill(int(game->gridImage.size()), largest));
}

TEST_F(ColorsLevels, TheFillingBound) {
  // The bound has to cover side * side cells. At side 3, three symbols at 4 each give 12 for 9
  // cells, while two give only 8. At side 6, three at 13 give 39 for 36, and two give 26.
  struct Case {
    int  symbols, side, most;
    bool fills;
  } cases[] = {{3, 3, 4, true}, {2, 3, 4, false}, {3, 6, 13, true}, {2, 6, 13, false}, {12, 6, 13, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Crosswords::MaxPerSymbol(c.side), c.most) << c.side;
    EXPECT_EQ(Crosswords::CanFill(c.symbols, c.side), c.fills) << c.symbols << " symbols, side " << c.side;
  }
}

TEST_F(ColorsLevels, EachSymbolFillsAtMostItsShareOfTheSquare) {
  Crosswords::Controller* game = Play();
  game->gridImage.resize(3);  // the fewest that can fill: the bound really bites
  game->lifes = 100;
  for (int puzzle = 0; puzzle < 20; ++puzzle) {
    game->nextLevel();
    bool restBlank = false;
    int  total     = 0;
    // The first square has side 3 and starts at (1, 1), as (6 - 3) / 2 is 1. The id check also
    // fails on a blank, so a total of 9 means nine real symbols.
    for (auto [id, n] : Counts(3, 1, &restBlank)) {
      EXPECT_TRUE(id >= 0 && id < 3) << id;
      EXPECT_LE(n, Crosswords::MaxPerSymbol(3)) << "symbol " << id;
      total += n;
    }
    EXPECT_EQ(total, 9);
    EXPECT_TRUE(restBlank);
  }
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(ColorsLevels, TooFewSymbolsStillFillTheSquareWithAWarning) {
  Crosswords::Controller* game = Play();
  game->gridImage.resize(2);
  game->lifes = 10;
  game->nextLevel();
  bool restBlank = false;
  int  total     = 0;
  // Blanks add nothing here, so 9 proves that the share was exceeded and no cell left empty: two
  // symbols at 4 each reach only 8.
  for (auto [id, n] : Counts(3, 1, &restBlank)) total += id >= 0 ? n : 0;
  EXPECT_EQ(total, 9);
  EXPECT_TRUE(Logged("2 symbols cannot fill a square of side 3"));
}

TEST_F(ColorsLevels, TheLevelRisesAtMostOneStepAPuzzleOnceItsCountIsPassed) {
  // In each size, y is the side and x the count of right words to pass. With x 3 the third word is
  // not enough and the fourth is. With x 0 throughout, the level still climbs 0 to 1, 2, 3 and
  // then stays on the last entry.
  struct Case {
    const char*               what;
    std::vector<engine::Vec2> sizes;
    std::vector<int>          levelAfterWord;  // currentLevel once word n+1 is found
  } cases[] = {
      {"x 0, 3, 6: level 1 after the 4th word, 2 after the 7th",
       {{0, 3}, {3, 4}, {6, 5}},
       {0, 0, 0, 1, 1, 1, 2, 2}},
      {"every x 0: still one step a puzzle", {{0, 3}, {0, 4}, {0, 5}, {0, 6}}, {1, 2, 3, 3}},
  };
  for (const Case& c : cases) {
    Crosswords::Controller* game = Play();
    game->levelGridSize = c.sizes;
    game->lifes         = 100;
    const int scoreStep = game->pointsWord;
    for (std::size_t n = 0; n < c.levelAfterWord.size(); ++n) {
      // Taken before each word, so the score check sees one word's gain: pointsWord, plus
      // pointsLevel only when that word raised the level.
      const int levelBefore = game->currentLevel, scoreBefore = game->score;
      SolveLogged();
      ASSERT_EQ(game->correctAnswers, int(n) + 1) << c.what;
      EXPECT_EQ(game->currentLevel, c.levelAfterWord[n]) << c.what << ", word " << n + 1;
      const bool rose = game->currentLevel > levelBefore;
      EXPECT_EQ(game->score - scoreBefore, scoreStep + (rose ? game->pointsLevel : 0)) << c.what;
      // Integer division puts an odd remainder below and to the right: sides 3 and 4 both start at
      // 1, sides 5 and 6 at 0.
      const int s = int(c.sizes[std::size_t(game->currentLevel)].y), o = (game->rows - s) / 2;
      bool restBlank = false;
      int  filled    = 0;
      for (auto [id, k] : Counts(s, o, &restBlank)) filled += id >= 0 ? k : 0;
      EXPECT_EQ(filled, s * s) << c.what << ": the square of " << s << " is filled";
      EXPECT_TRUE(restBlank) << c.what << ": and only it";
    }
    // Leaving for the menu lets the next case's Play build a new controller at level 0; the
    // pointer held by this case must not be used after this.
    ManagerScenes::LoadScene("Menu");
    Frames(2);
  }
}

TEST_F(ColorsLevels, TheHandShowsTheFirstTwoWordsOnly) {
  Play();
  // Looks the object up at each call, because the second word removes it and a kept pointer would
  // dangle.
  auto hand = [] { return engine::GameObject::Find("Hand"); };
  ASSERT_NE(hand(), nullptr);
  EXPECT_TRUE(hand()->activeSelf()) << "shown a second after the puzzle";
  SolveLogged();
  ASSERT_NE(hand(), nullptr);
  EXPECT_TRUE(hand()->activeSelf()) << "shown again for the second puzzle";
  SolveLogged();
  EXPECT_EQ(hand(), nullptr) << "gone after the second word";
  EXPECT_FALSE(Game()->handActive);
}

TEST_F(ColorsLevels, SevenWordsFinishWithAFullBarAndNoWarning) {
  Crosswords::Controller* game = Play();
  auto ends = Count(Level::OnEnd);
  // Stops as soon as the game is finished, so that no further drag is sent once the finish screen
  // is up.
  for (int n = 0; n < 7 && !game->gameFinished; ++n) SolveLogged();
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(*ends, 1);
  EXPECT_EQ(game->correctAnswers, 7);
  EXPECT_EQ(game->currentLevel, 3);
  EXPECT_TRUE(Logged("square of 6 from 0,0 to 5,5")) << "the whole grid was played";
  EXPECT_EQ(game->score, 7 * 10 + 3 * 5);
  // The finish screen goes back to the menu by itself after 2 s (a card is due): look before.
  Frames(40);
  // Fetched again by name: had the menu already opened, this would give null and fail cleanly
  // instead of reading a controller that is gone.
  game = Game();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->progressBar.Get(), nullptr);
  ASSERT_NE(game->progressBar->contentMask.Get(), nullptr);
  EXPECT_FLOAT_EQ(game->progressBar->contentMask->fillAmount, 1);
  // The puzzle set up behind the finish screen takes no selection, even one that reaches it.
  auto word = LoggedWord();
  ASSERT_TRUE(word);
  // Calls the selection's handlers directly, past the pointer. The word is the last one logged, a
  // correct answer for the waiting puzzle, so a count still at 7 shows that it was refused and not
  // merely wrong.
  game->firstGrid(*Cell(word->first.first, word->first.second));
  EXPECT_TRUE(game->activeGrids.empty());
  game->midGrid(*Cell(word->second.first, word->second.second));
  game->lastGrid();
  EXPECT_EQ(game->correctAnswers, 7);
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

}  // namespace
