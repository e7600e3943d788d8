// The symbol search of the scene "Colors": a square grid of coloured symbols and, above it, a
// word of three. The child finds the word in a straight line of the grid (a row or a column,
// maybe read backwards) and marks it by pressing its first symbol and sliding to the third. A
// right word scores, makes the host jump and deals a new puzzle; the playable square in the
// middle of the grid grows with the words found (levelGridSize). Each puzzle set up costs a
// life; the level ends when they run out.
//
// Each puzzle is logged for scripts: its square, each row's symbol ids (-1 blank) and
// "Colors: word <ids> from <row>,<col> to <row>,<col>", the cells of the word's first and last
// symbol; the cells are named Cell_<row>_<col>.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class AudioClip;
class Canvas;
class GameObject;
class SkeletonRenderer;
class SpriteRenderer;
class Sprite;
class Transform;
}  // namespace engine

class Hand;
class ProgressBar;

namespace Crosswords {

class Grid;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  using SpriteRef = std::shared_ptr<engine::Sprite>;
  using Clip      = std::shared_ptr<engine::AudioClip>;

  std::vector<SpriteRef>    gridImage;      // the symbols; an id indexes this
  std::vector<engine::Vec2> levelGridSize;  // per level: x words to exceed to reach it, y the square's side
  int   correctAnswers = 0;
  int   pointsLevel    = 0;   // added when the level rises
  int   pointsWord     = 0;   // added for each word
  float transStartWait = 0.3f;
  float transDuration  = 0.7f;
  engine::AnimationCurve transCurve = engine::AnimationCurve::Constant(0, 1, 1);

  static inline float                  TransDuration       = 0.7f;
  static inline engine::AnimationCurve TransCurve          = engine::AnimationCurve::Constant(0, 1, 1);
  static inline float                  TransStartWaitYield = 0.15f;  // real seconds before each fade

  engine::Handle<engine::GameObject> gridParent;  // rows, each row's cells
  bool reverse  = true;
  bool diagonal = false;
  bool vertical = true;
  std::vector<std::vector<engine::Handle<Grid>>> gridScripts;  // [row][col]
  int rows = 0, cols = 0;

  engine::Handle<engine::GameObject>              solutionLayout;  // the word strip; its children are the slots
  std::vector<engine::Handle<engine::GameObject>> solutionObjects;
  std::vector<engine::Handle<engine::SpriteRenderer>> solutionImages;

  engine::Handle<ProgressBar>    progressBar;  // words found / iterations
  engine::Handle<engine::Canvas> canvas;       // where the points fly
  int                         iterations = 0;
  engine::Handle<Hand>        hand;
  bool                        handActive = false;

  SpriteRef   normalGridItem, highlightedGridItem;  // a cell's background, unmarked and marked
  std::string idleAnimation = "idle", jumpAnimation = "jump";
  engine::Handle<engine::SkeletonRenderer> skelVarrow;  // the host

  Clip markSound;   // a cell joins the selection
  Clip wordSound;   // a right word
  Clip pointsSound; // the points fly
  Clip levelSound;  // the square grows

  std::vector<int> solution;  // the word's symbol ids in reading order
  int  _i = 0, _j = 0;        // the selection's first cell
  int  _ii = 0, _jj = 0;      // the cell the pointer entered last
  bool _drawing = false;
  std::vector<engine::Handle<Grid>> activeGrids;  // the marked cells, from the first onward

  // The row step, column step and length of the straight line from (_i, _j) to (_ii, _jj);
  // all 0 when it is not straight.
  struct Line {
    int di = 0, dj = 0, length = 0;
  };

  void nextLevel();
  void firstGrid(Grid& gc);
  void midGrid(Grid& gc);
  void lastGrid();
  Line Direction() const;
  void ClearMiddleActiveGrids();
  void ClearAllActiveGrids();
  engine::Routine HandRoutine(int i1, int j1, int i2, int j2);

  Grid* Cell(int i, int j) const;  // null outside the grid

 protected:
  void Start2() override;
  void End2() override;
  void Restart2() override;

 private:
  void Append(Grid& gc);
  void Fill(int s, int o);
  void Celebrate();

  engine::RoutineHandle handRoutine_;
  int                   puzzle_ = 0;  // puzzles set up, for the log
};

// The most times one symbol may fill a square of side s, and whether `symbols` symbols can
// fill it within that.
int  MaxPerSymbol(int s);
bool CanFill(int symbols, int s);

}  // namespace Crosswords
