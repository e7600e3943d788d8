/*
 * Runs the word search from puzzle to puzzle. Start2 collects the cells and slots and calls
 * nextLevel, which deals symbols with Fill, reads a word back out of the dealt cells, shows it in
 * the strip and, while handActive is set, starts the hand. A press, its slides and its release
 * arrive as firstGrid, midGrid and lastGrid, which share the two end cells, _drawing and
 * activeGrids. The marks are only for show: lastGrid compares the straight line between the end
 * cells with solution, and a right word leads through Celebrate to nextLevel again.
 */
#include "games/symbol-search/controller.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "frame/manager_scenes.h"
#include "games/symbol-search/colors_scene.h"
#include "games/symbol-search/flying_points.h"
#include "games/symbol-search/grid.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace Crosswords {

namespace {

constexpr int   kWordLength = 3;
constexpr int   kStars      = 42;
constexpr float kIdleDelay  = 1.5f;  // seconds from the jump's start to the idle's
constexpr float kHandWait   = 1.0f;

std::string Place(int i, int j) { return std::to_string(i) + "," + std::to_string(j); }

// Zero gives -1, which does no harm: Direction passes 0 only when both ends are the same cell, and
// the length is then 0 as well.
int Sign(int v) { return v <= 0 ? -1 : 1; }

}  // namespace

// A third of the cells, rounded down, plus one: side 3 gives 9 / 3 + 1 = 4, side 4 gives 16 / 3 +
// 1 = 6. Fill's redraw test works to the same cap, so the two must change together.
int MaxPerSymbol(int s) { return s * s / 3 + 1; }

// For side 3, three symbols offer 12 places for 9 cells and pass; two offer 8 and fail. Fill needs
// this answer to know that its redraw loop can end.
bool CanFill(int symbols, int s) { return symbols * MaxPerSymbol(s) >= s * s; }

// The column is checked against that row's own length, as rows may differ. A child without a Grid
// also gives null, so callers test the result even for indices in range.
Grid* Controller::Cell(int i, int j) const {
  if (i < 0 || j < 0 || i >= int(gridScripts.size()) || j >= int(gridScripts[std::size_t(i)].size())) return nullptr;
  return gridScripts[std::size_t(i)][std::size_t(j)].Get();
}

void Controller::Start2() {
  Grid::cc   = this;
  iterations = lifes;
  if (engine::SkeletonRenderer* host = skelVarrow.Get(); host && host->state())
    host->state()->SetAnimation(0, idleAnimation, true);
  correctAnswers      = 0;
  handActive          = true;
  TransDuration       = transDuration;
  TransCurve          = transCurve;
  TransStartWaitYield = transStartWait * 0.5f;

  gridScripts.clear();
  engine::GameObject* parent = gridParent.Get();
  rows = parent ? int(parent->childCount()) : 0;
  // Taken from the first row alone, so the squareness warning below does not notice a later row of
  // another length.
  cols = rows > 0 ? int(parent->child(0)->childCount()) : 0;
  for (int r = 0; r < rows; ++r) {
    engine::GameObject* row = parent->child(std::size_t(r));
    auto&               line = gridScripts.emplace_back();
    for (int c = 0; c < int(row->childCount()); ++c) {
      Grid* cell = row->child(std::size_t(c))->GetComponent<Grid>();
      // Stored even when null, so that the index in the line stays equal to the column.
      line.emplace_back(cell);
      if (cell) cell->init(r, c);
    }
  }
  if (rows == 0 || rows != cols) engine::Log::Warning("Colors: the grid has " + std::to_string(rows) + " rows of " +
                                                      std::to_string(cols) + " cells; it must be square");

  solutionObjects.clear();
  solutionImages.clear();
  if (engine::GameObject* strip = solutionLayout.Get())
    for (const auto& slot : strip->children()) {
      // Both lists grow together, so one index names the same slot in each; a slot without a
      // renderer keeps an empty handle.
      solutionObjects.emplace_back(slot.get());
      solutionImages.emplace_back(slot->GetComponent<engine::SpriteRenderer>());
    }
  // Comes last because nextLevel needs the cell table, the slots and handActive to be set.
  nextLevel();
}

// The bar measures words against iterations: with 8 of them, seven words reach only 7/8, so the
// end fills the rest.
void Controller::End2() {
  if (ProgressBar* bar = progressBar.Get()) bar->SetAmount(1);
}

void Controller::Restart2() { ManagerScenes::LoadScene(kScene); }

void Controller::nextLevel() {
  Hit();
  ++puzzle_;
  // Rises by one level at most per call. With x values 0, 1, 3, 5, level 1 comes at the second
  // word, since 2 > 1. The cast before the subtraction turns an empty list into -1 instead of a
  // huge unsigned number.
  if (currentLevel < int(levelGridSize.size()) - 1 &&
      correctAnswers > int(levelGridSize[std::size_t(currentLevel) + 1].x)) {
    ++currentLevel;
    AddScore(pointsLevel);
    ManagerSound::PlayEffect(levelSound);
    engine::Log::Info("Colors: level " + std::to_string(currentLevel));
  }
  if (levelGridSize.empty() || rows < kWordLength) {
    engine::Log::Warning("Colors: no square to play in (" + std::to_string(levelGridSize.size()) + " levels, " +
                         std::to_string(rows) + " rows)");
    return;
  }
  int s = int(levelGridSize[std::size_t(currentLevel)].y);
  if (s < kWordLength || s > rows) {
    // The bounds are in order because fewer than kWordLength rows already returned above.
    const int fixed = std::clamp(s, kWordLength, rows);
    engine::Log::Warning("Colors: a square of side " + std::to_string(s) + " does not fit a word in a grid of " +
                         std::to_string(rows) + "; side " + std::to_string(fixed) + " instead");
    s = fixed;
  }
  // Centres the square, leaning to the top left when the margin is odd: in 6 rows, side 3 gives o
  // = 1 and covers 1 to 3, side 5 gives o = 0 and covers 0 to 4.
  const int o = (rows - s) / 2;
  // Must run before the word is chosen: the word is copied from the dealt cells, so the grid is
  // sure to contain it.
  Fill(s, o);

  solution.clear();
  const bool reversed = reverse && engine::Random::Range(0, 2) == 0;
  // k picks the row of a horizontal word or the column of a vertical one. The word itself starts
  // at the square's left or top edge; a diagonal one starts in its top left corner.
  const int  k        = engine::Random::Range(o, o + s);
  int        di = 0, dj = 1, i0 = k, j0 = o;  // horizontal
  if (k == o && diagonal) {
    di = 1, dj = 1, i0 = o, j0 = o;
  } else if (vertical && engine::Random::Range(0, 2) == 1) {
    di = 1, dj = 0, i0 = o, j0 = k;
  }
  for (int t = 0; t < kWordLength; ++t) {
    const Grid* cell = Cell(i0 + t * di, j0 + t * dj);
    const int   id   = cell ? cell->id : -1;
    // Inserting at the front turns the word round: cells 4 7 2 give the solution 2 7 4. The end
    // cells are swapped below to match, so the log and the hand start at the first symbol to
    // press.
    if (reversed) solution.insert(solution.begin(), id);
    else solution.push_back(id);
  }
  // The cells of the word's first and last symbol, in reading order.
  int fi = i0, fj = j0, li = i0 + (kWordLength - 1) * di, lj = j0 + (kWordLength - 1) * dj;
  if (reversed) std::swap(fi, li), std::swap(fj, lj);
  std::string ids;
  for (int id : solution) ids += (ids.empty() ? "" : " ") + std::to_string(id);
  engine::Log::Info("Colors: word " + ids + " from " + Place(fi, fj) + " to " + Place(li, lj));

  if (handActive) {
    // A word found within kHandWait would otherwise leave the old routine waiting, to show the
    // hand over the previous puzzle's cells.
    if (handRoutine_) StopRoutine(handRoutine_);
    handRoutine_ = StartRoutine(HandRoutine(fi, fj, li, lj));
  }
  for (std::size_t q = 0; q < solutionObjects.size(); ++q) {
    engine::GameObject* slot = solutionObjects[q].Get();
    if (!slot) continue;
    const bool shown = q < solution.size();
    if (engine::SpriteRenderer* image = solutionImages[q].Get(); image && shown) {
      const int id = solution[q];
      image->sprite = id >= 0 && id < int(gridImage.size()) ? gridImage[std::size_t(id)] : nullptr;
    }
    slot->SetActive(shown);
  }
}

void Controller::Fill(int s, int o) {
  const int symbols = int(gridImage.size());
  const int most    = s * s / 3;  // a symbol is drawn again while it has been used more often
  const bool bound  = CanFill(symbols, s);
  if (!bound)
    engine::Log::Warning("Colors: " + std::to_string(symbols) + " symbols cannot fill a square of side " +
                         std::to_string(s) + " within " + std::to_string(MaxPerSymbol(s)) + " each; some repeat more");
  std::vector<int> count(std::size_t(std::max(symbols, 0)), 0);
  engine::Log::Info("Colors: puzzle " + std::to_string(puzzle_) + ", square of " + std::to_string(s) + " from " +
                    Place(o, o) + " to " + Place(o + s - 1, o + s - 1));
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < int(gridScripts[std::size_t(r)].size()); ++c) {
      Grid* cell = Cell(r, c);
      const bool inside = r >= o && r < o + s && c >= o && c < o + s && symbols > 0;
      int id = -1;
      if (inside) {
        // The test allows a symbol used exactly `most` times once more, which gives MaxPerSymbol.
        // When bound holds, some symbol is still below that cap for every cell left, so the loop
        // ends; otherwise the first draw stands.
        do id = engine::Random::Range(0, symbols);
        while (bound && count[std::size_t(id)] > most);
        ++count[std::size_t(id)];
      }
      if (cell) cell->setImage(id, id >= 0 ? gridImage[std::size_t(id)] : nullptr);
      line += (line.empty() ? "" : " ") + std::to_string(id);
    }
    engine::Log::Info("Colors: row " + std::to_string(r) + ": " + line);
  }
}

engine::Routine Controller::HandRoutine(int i1, int j1, int i2, int j2) {
  if (Hand* h = hand.Get()) h->gameObject().SetActive(false);
  co_await engine::RealSeconds(kHandWait);
  // Looked up only after the wait, since the hand may have been destroyed meanwhile.
  Hand*       h    = hand.Get();
  const Grid* from = Cell(i1, j1);
  const Grid* to   = Cell(i2, j2);
  if (!h || !from || !to) co_return;
  h->gameObject().SetActive(true);
  h->HoldAndTravel(from->transform().position(), to->transform().position());
}

void Controller::Append(Grid& gc) {
  activeGrids.emplace_back(&gc);
  gc.Mark();
}

void Controller::firstGrid(Grid& gc) {
  if (gameFinished) return;
  ClearAllActiveGrids();  // a second finger's selection replaces the first one's
  // Both ends start on the pressed cell, so a release without sliding gives length 0 and counts as
  // wrong.
  _i = _ii = gc.i;
  _j = _jj = gc.j;
  _drawing = true;
  Append(gc);
  ManagerSound::PlayEffect(markSound);
}

void Controller::midGrid(Grid& gc) {
  if (gameFinished || !_drawing) return;
  _ii = gc.i;
  _jj = gc.j;
  auto at = std::find(activeGrids.begin(), activeGrids.end(), engine::Handle<Grid>(&gc));
  // Sliding back onto a marked cell shortens the selection to end there, without a sound.
  if (at != activeGrids.end()) {
    for (auto it = at + 1; it != activeGrids.end(); ++it)
      if (Grid* g = it->Get()) g->Clear();
    activeGrids.erase(at + 1, activeGrids.end());
    return;
  }
  const std::size_t before = activeGrids.size();
  if (activeGrids.size() >= 2) {
    const Grid* last = activeGrids.back().Get();
    const Grid* prev = activeGrids[activeGrids.size() - 2].Get();
    // True when gc continues the last step: after (2,1) and (2,2), cell (2,3) fits because 2 * 2 -
    // 3 = 1. Only the new cell then needs marking.
    if (last && prev && prev->i == 2 * last->i - gc.i && prev->j == 2 * last->j - gc.j) {
      Append(gc);
      ManagerSound::PlayEffect(markSound);
      return;
    }
  }
  // Otherwise the line is rebuilt from the first cell, which also fills in cells a quick slide
  // skipped: from (2,0) straight to (2,2) marks (2,1) too. Off a straight line the length is 0 and
  // only the first cell stays marked.
  const Line line = Direction();
  ClearMiddleActiveGrids();
  for (int t = 1; t <= line.length; ++t)
    if (Grid* g = Cell(_i + t * line.di, _j + t * line.dj)) Append(*g);
  if (activeGrids.size() > before) ManagerSound::PlayEffect(markSound);
}

// From (2,1) to (2,3) gives steps 0, 1 and length 2, one less than the cells covered. Diagonals
// count as straight whatever the `diagonal` setting, which only governs where words are placed.
Controller::Line Controller::Direction() const {
  const int dr = _ii - _i, dc = _jj - _j;
  if (dr == 0) return {0, Sign(dc), std::abs(dc)};
  if (dc == 0) return {Sign(dr), 0, std::abs(dr)};
  if (std::abs(dr) == std::abs(dc)) return {Sign(dr), Sign(dc), std::abs(dc)};
  return {};
}

void Controller::ClearMiddleActiveGrids() {
  // Without this return, resize(1) would add an empty handle to an empty selection.
  if (activeGrids.empty()) return;
  for (std::size_t k = 1; k < activeGrids.size(); ++k)
    if (Grid* g = activeGrids[k].Get()) g->Clear();
  activeGrids.resize(1);
}

void Controller::ClearAllActiveGrids() {
  for (auto& h : activeGrids)
    if (Grid* g = h.Get()) g->Clear();
  activeGrids.clear();
}

void Controller::lastGrid() {
  if (gameFinished || !_drawing) return;
  // The marks can go before judging, as the check below uses only the end cells and the grid.
  ClearAllActiveGrids();
  _drawing = false;
  const Line line = Direction();
  const std::string cells = Place(_i, _j) + " to " + Place(_ii, _jj);
  if (line.length + 1 != int(solution.size())) {
    engine::Log::Info("Colors: wrong selection " + cells);
    Answer(false);
    return;
  }
  for (int t = 0; t <= line.length; ++t) {
    const Grid* g = Cell(_i + t * line.di, _j + t * line.dj);
    // Compares symbols, not places, so the same word found elsewhere in the grid is right too. The
    // order matters: the selection must start at the word's first symbol.
    if (!g || g->id != solution[std::size_t(t)]) {
      engine::Log::Info("Colors: wrong selection " + cells);
      Answer(false);
      return;
    }
  }
  ++correctAnswers;
  engine::Log::Info("Colors: right word " + cells);
  if (Hand* h = hand.Get()) {
    // Hidden only for now: handActive is still set, so nextLevel brings the hand back for the
    // second puzzle.
    if (correctAnswers == 1) h->gameObject().SetActive(false);
    if (correctAnswers == 2) {
      // The second word ends the tutorial; clearing the flag before nextLevel keeps it from
      // starting another routine.
      handActive = false;
      if (handRoutine_) StopRoutine(handRoutine_);
      engine::GameObject::Destroy(&h->gameObject());
      hand.Reset();
    }
  }
  AddScore(pointsWord);
  if (ProgressBar* bar = progressBar.Get(); bar && iterations > 0)
    bar->SetAmount(float(correctAnswers) / float(iterations));
  Celebrate();
  // Runs after correctAnswers has grown, because the level check reads it.
  nextLevel();
}

void Controller::Celebrate() {
  ManagerSound::PlayEffect(wordSound);
  if (engine::SkeletonRenderer* host = skelVarrow.Get(); host && host->state()) {
    host->state()->SetAnimation(0, jumpAnimation, false);
    // The idle comes back kIdleDelay after the jump began; the queue counts from the jump's end.
    const engine::AnimationData* jump = host->state()->current(0);
    host->state()->AddAnimation(0, idleAnimation, true, kIdleDelay - (jump ? jump->duration : 0));
  }
  Wallet*         wallet = Wallet::instance.Get();
  engine::Camera* camera = engine::Camera::main();
  if (solutionImages.size() > 1)
    if (engine::SpriteRenderer* middle = solutionImages[1].Get()) {
      const engine::Vec3 at = middle->transform().position();
      if (wallet) wallet->ScorePoints(at, pointsWord, 0);
      if (engine::Canvas* c = canvas.Get(); c && camera) FlyingPoints::Launch(*c, camera->WorldToScreenPoint(at), pointsWord);
      ManagerSound::PlayEffect(pointsSound);
    }
  if (wallet && camera) wallet->StarsExplosion(kStars, camera->ScreenToWorldPoint(engine::Input::pointerPosition()));
}

}  // namespace Crosswords
