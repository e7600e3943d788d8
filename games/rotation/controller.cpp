/*
 * Runs the puzzle from one picture to the next. buildPieces cuts a picture into copies of the
 * model and rotatePieces turns them at random. A press reaches rotateSingle, which updates answers
 * and wrong at once and leaves the visible turn to a routine. The press that brings wrong to 0 is
 * remembered in finishing_, and only when its turn ends does CompletePicture score, wait and
 * either build the next picture or end the game. The vectors divisions, answers and turning_ share
 * one index per piece and must be refilled together.
 */
#include "games/rotation/controller.h"

#include <cmath>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "frame/utils.h"
#include "games/rotation/board_fit.h"
#include "games/rotation/division.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace MatchRotation {

namespace {

constexpr float        kQuarter = 90;               // degrees; pieces turn clockwise (negative z)
constexpr engine::Vec2 kHandOnPiece{0.12f, -0.18f};  // the fingertip from a piece's middle, of its size

float Angle(int quarters) { return -kQuarter * float(quarters); }

}  // namespace

// Gives null for an index out of range as well as for a piece that is gone, so callers test the
// result.
engine::GameObject* Controller::Piece(int i) const {
  return i >= 0 && i < int(divisions.size()) ? divisions[std::size_t(i)].Get() : nullptr;
}

int Controller::PieceOrder() const {
  engine::GameObject* m        = model.Get();
  auto*               renderer = m ? m->GetComponent<engine::SpriteRenderer>() : nullptr;
  return renderer ? renderer->sortingOrder : 0;
}

void Controller::Start2() {
  if (engine::GameObject* m = model.Get()) {
    modelPos      = m->transform().position();
    modelScale    = m->transform().localScale();
    // The board's shape is read from the model's scale, so a scale of 6 by 4 pads pictures to 1.5.
    modelRelation = modelScale.x / modelScale.y;
    m->SetActive(false);  // only a template
  } else {
    engine::Log::Warning("Rotation: the scene gave no model piece; there is no board");
  }
  if (engine::SpriteRenderer* back = backgroundSprite.Get()) back->color = fillColor;
  if (cols * rows < 3)
    engine::Log::Warning("Rotation: a board of " + std::to_string(cols) + " x " + std::to_string(rows) +
                         " cannot have three turned pieces; it needs at least three");
  index  = 0;
  indexs = Quillory::Utils::ShuffledIndexArray(int(textures.size()));
  divisions.clear();
  if (Hand* h = hand.Get()) h->ClickStatic();
  buildPieces();
}

void Controller::Restart2() {
  if (ProgressBar* b = bar.Get()) b->SetAmount(0);
  index        = 0;
  currentLevel = 0;
  indexs       = Quillory::Utils::ShuffledIndexArray(int(textures.size()));
  buildPieces();
}

void Controller::buildPieces() {
  if (textures.empty()) {
    engine::Log::Warning("Rotation: the scene gave no pictures");
    return;
  }
  // Reached when the shuffled order is used up; a new shuffle lets play go on when there are more
  // levels than pictures.
  if (index >= int(indexs.size())) {
    index  = 0;
    indexs = Quillory::Utils::ShuffledIndexArray(int(textures.size()));
    engine::Log::Info("Rotation: every picture shown; a new order");
  }
  for (auto& d : divisions)
    if (engine::GameObject* piece = d.Get()) engine::GameObject::Destroy(piece);
  divisions.clear();
  // Turns still running belong to the destroyed pieces and would write into slots of the new ones.
  for (auto& t : turning_) StopRoutine(t);
  turning_.clear();
  finishing_ = -1;

  const int                         picture = indexs[std::size_t(index)];
  std::shared_ptr<engine::Texture> next    = Quillory::Utils::GetSubtexture(textures[std::size_t(picture)]);
  // Advanced before the checks below, so a picture that cannot be cut is passed over at the next
  // build.
  index += 1;
  engine::GameObject* m = model.Get();
  if (!next || !m || cols < 1 || rows < 1) {
    engine::Log::Warning("Rotation: picture " + std::to_string(picture) + " cannot be cut");
    return;
  }
  const int w = next->width(), h = next->height();
  std::ostringstream sizes;
  sizes << "nextText sizes: " << w << ", " << h << ", " << float(w) / float(h);
  engine::Log::Info(sizes.str());

  mat = PadToBoard(next, modelRelation, fillColor);  // unpadded, the copy is ours to draw on
  CutEdges(*mat, cols, rows, edgeColor);

  const engine::Vec3 size{modelScale.x / float(cols), modelScale.y / float(rows), 0};
  // The middle of the top left cell, relative to the board's middle. With 3 columns it lies one
  // whole cell to the left, with 2 columns half a cell.
  const engine::Vec3 topLeft{size.x * float(1 - cols) * 0.5f, size.y * float(rows - 1) * 0.5f, 0};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int           n     = r * cols + c;
      engine::GameObject* piece = engine::GameObject::Instantiate(*m, m->parent());
      piece->SetName("Piece" + std::to_string(n));
      piece->SetActive(true);
      const engine::RectInt cell   = Cell(mat->width(), mat->height(), cols, rows, c, r);
      const float           aspect = float(cell.h) / float(cell.w);  // the sprite is 1 unit wide
      // The sprite is 1 wide and aspect high, so dividing by aspect makes the piece exactly size.y
      // high: a cell of 100 x 120 pixels has aspect 1.2, and 1.2 * size.y / 1.2 is size.y.
      piece->transform().SetLocalScale({size.x, size.y / aspect, 1});
      piece->transform().SetPosition(topLeft + engine::Vec3{size.x * float(c), -size.y * float(r), 0} + modelPos);
      if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>())
        renderer->sprite = engine::Sprite::Create(mat, cell, {0.5f, 0.5f}, float(cell.w));
      // The collider is measured before scaling, like the sprite, so it covers just the piece.
      if (auto* collider = piece->GetComponent<engine::BoxCollider2D>()) collider->size = {1, aspect};
      if (auto* division = piece->GetComponent<Division>()) division->setRefs(this, n);
      divisions.emplace_back(piece);
    }
  // rotateSingle indexes turning_ after checking only the size of answers, so each piece needs its
  // slot before it can be pressed.
  turning_.resize(divisions.size());
  rotatePieces();
  LogPicture(picture < int(textureNames.size()) ? textureNames[std::size_t(picture)] : std::to_string(picture));
}

void Controller::rotatePieces() {
  answers.assign(divisions.size(), 0);
  wrong = 0;
  // Every picture starts with at least three turned pieces.
  const bool canReach = answers.size() >= 3;
  do {
    for (std::size_t i = 0; i < answers.size(); ++i) {
      // A repeated pass draws again only for pieces still upright, so wrong never falls and no
      // piece is counted twice.
      if (answers[i] != 0) continue;
      const int a = engine::Random::Range(0, 4);
      if (a == 0) continue;
      answers[i] = a;
      wrong += 1;
      if (engine::GameObject* piece = Piece(int(i))) piece->transform().SetLocalEulerAngles({0, 0, Angle(a)});
    }
  } while (canReach && wrong < 3);
  PlaceHand();
}

void Controller::LogPicture(const std::string& name) const {
  std::string turns, presses;
  for (int a : answers) {
    turns += " " + std::to_string(a);
    // A piece turned once needs 3 more presses to come round to 0; an upright one needs none.
    presses += " " + std::to_string((4 - a) % 4);
  }
  engine::Log::Info("Rotation: picture " + name + " turns" + turns);
  engine::Log::Info("Rotation: presses" + presses);
}

void Controller::PlaceHand() {
  // currentLevel stays 0 until the first picture is completed, which limits the hand to that
  // picture.
  if (currentLevel != 0 || wrong == 0) return;
  Hand* h = hand.Get();
  if (!h) return;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (answers[i] == 0) continue;
    if (engine::GameObject* piece = Piece(int(i))) {
      // The offset is a share of one piece's size, so the fingertip keeps its place on the piece
      // whatever the cut.
      const engine::Vec3 at = piece->transform().position();
      h->Pos({at.x + kHandOnPiece.x * modelScale.x / float(cols), at.y + kHandOnPiece.y * modelScale.y / float(rows),
              at.z});
      engine::Log::Info("Rotation: hand on Piece" + std::to_string(i));
    }
    return;
  }
}

void Controller::rotateSingle(int i) {
  // With wrong at 0 the picture is whole, and further presses are ignored until the next one is
  // built; otherwise a press during the pause could turn a piece away again.
  if (wrong == 0 || gameFinished) return;
  if (i < 0 || i >= int(answers.size())) {
    engine::Log::Warning("Rotation: no piece " + std::to_string(i));
    return;
  }
  const int a = answers[std::size_t(i)];
  // Only two steps change the count: from 3 the piece comes round to upright, from 0 it leaves it.
  if (a == 3) wrong -= 1;
  if (a == 0) wrong += 1;
  // Stored before the routine starts, because the routine reads its target angle from answers.
  answers[std::size_t(i)] = (a + 1) % 4;
  const int press         = ++presses_;
  if (wrong == 0) finishing_ = press;
  engine::Log::Info("Rotation: Piece" + std::to_string(i) + " turned to " + std::to_string(answers[std::size_t(i)]) +
                    ", " + std::to_string(wrong) + " wrong");
  ManagerSound::PlayEffect(pieceSound);
  // A press during a turn starts from where the piece is now.
  StopRoutine(turning_[std::size_t(i)]);
  turning_[std::size_t(i)] = StartRoutine(rotateSingleAnimation(i, press));
  PlaceHand();
}

engine::Routine Controller::rotateSingleAnimation(int i, int press) {
  engine::GameObject* piece = Piece(i);
  if (!piece) co_return;
  // The piece may be destroyed while the routine waits, so the handle is asked after each frame
  // before the raw pointers are used again.
  engine::Handle<engine::GameObject> turning(piece);
  auto* renderer = piece->GetComponent<engine::SpriteRenderer>();
  // Taken from the model, not from the piece: a turn stopped halfway leaves the piece's own order
  // raised, and reading that back would lift it further with each press.
  const int order = PieceOrder();
  if (renderer) renderer->sortingOrder = order + 1;  // over its neighbours while its corners stick out
  const float from = piece->transform().localEulerAngles().z;
  const float to   = Angle(answers[std::size_t(i)]);
  // From 270 to -180 the difference is 450, which leaves a turn of 90. A piece caught at -45 on
  // its way to -90 and pressed again turns 135 to reach -180, in the same rotationTime.
  float       turn = std::fmod(from - to, 360.0f);  // clockwise, never back
  if (turn < 0) turn += 360;
  float elapsed = 0;
  while (elapsed < rotationTime) {
    co_await engine::NextFrame();
    if (!turning.Get()) co_return;
    elapsed += engine::Time::deltaTime();
    piece->transform().SetLocalEulerAngles({0, 0, from - turn * engine::Clamp01(elapsed / rotationTime)});
  }
  // Sets the exact angle, so no rounding is carried into the next turn.
  piece->transform().SetLocalEulerAngles({0, 0, to});
  if (renderer) renderer->sortingOrder = order;
  // Drops the handle of this ending turn, so a later press has no old routine to stop.
  turning_[std::size_t(i)] = {};
  if (wrong > 0 || press != finishing_) co_return;
  finishing_ = -1;  // once per picture, whichever other turns end with it
  // Runs as a routine outside turning_, since it calls buildPieces, which stops every turn listed
  // there.
  StartRoutine(CompletePicture());
}

engine::Routine Controller::CompletePicture() {
  engine::Log::Info("Rotation: picture complete");
  if (Wallet* wallet = Wallet::instance.Get()) wallet->ScorePoints(modelPos, pointsPuzzle, 0);
  AddScore(pointsPuzzle);
  co_await engine::Seconds(levelCompletedTime);
  engine::Log::Info("currentLevel:" + std::to_string(currentLevel));
  // With levels at 10, the first ten completed pictures each bring another and fill the bar by a
  // tenth; the eleventh finds currentLevel at 10 and ends the game.
  if (currentLevel < levels) {
    buildPieces();
    currentLevel += 1;
    if (currentLevel == 1) {
      if (Hand* h = hand.Get()) engine::GameObject::Destroy(&h->gameObject());
      // PlaceHand finds no hand from here on, so it does nothing after a restart either.
      hand.Reset();
    }
    if (ProgressBar* b = bar.Get(); b && levels > 0) b->SetAmount(float(currentLevel) / float(levels));
  } else {
    engine::Log::Info("END");
    End();
  }
}

}  // namespace MatchRotation
