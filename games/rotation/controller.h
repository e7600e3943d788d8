// The rotation puzzle: a picture cut into cols x rows pieces, some turned by one, two or three
// quarters. Pressing a piece turns it a further quarter (clockwise); when every piece is upright
// the picture is complete, its points fly to the wallet and, after a pause, the next picture is
// cut. During the first picture the tutorial hand points at the first piece that is not upright.
// The bar shows completed pictures / levels; the picture completed when currentLevel already
// equals levels ends the game.
//
// The model (a switched-off template piece) gives, by its position and scale, the board: each
// piece is a copy of it showing its own cell of the picture. Each picture is logged as
// "Rotation: picture <name> turns <a0> <a1> ..." (quarter turns of Piece0, Piece1, ...) and
// "Rotation: presses <p0> <p1> ..." (the presses that make each upright).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

class Hand;
class ProgressBar;

namespace MatchRotation {

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  int           pointsPuzzle = 30;  // points per completed picture
  int           levels       = 10;  // completed pictures that fill the bar
  engine::Color fillColor{1, 0.92156863f, 0.015686275f, 1};  // the board, and the padding of pictures
  engine::Color edgeColor{0.169f, 0.129f, 0.251f, 1};        // the pieces' outlines
  engine::Handle<engine::SpriteRenderer> backgroundSprite;   // the board's background, tinted fillColor
  engine::Handle<ProgressBar>            bar;
  engine::Handle<Hand>                   hand;   // destroyed after the first picture
  engine::Handle<engine::GameObject>     model;  // the template piece; its position and scale are the board
  std::vector<std::shared_ptr<engine::Sprite>> textures;      // the pictures
  std::vector<std::string>                     textureNames;  // their names, for the log
  int   cols = 3, rows = 3;                      // pieces per row and per column
  std::shared_ptr<engine::AudioClip> pieceSound; // played on every turn
  float rotationTime       = 0.1f;               // seconds of a quarter turn
  float levelCompletedTime = 1.5f;               // pause after a completed picture

  engine::Vec3                     modelPos;
  engine::Vec3                     modelScale{1, 1, 1};
  float                            modelRelation = 1;  // the board's width / height
  std::shared_ptr<engine::Texture> mat;                // the current (padded) picture, cut into pieces
  std::vector<engine::Handle<engine::GameObject>> divisions;  // the pieces, row by row from the top left
  std::vector<int> answers;  // per piece, its quarter turns (0 to 3); 0 is upright
  std::vector<int> indexs;   // a random order of the pictures
  int              index = 0;  // position in indexs of the next picture
  int              wrong = 0;  // pieces not upright

  void buildPieces();
  void rotatePieces();
  // Piece index pressed: a further quarter turn, unless the picture is complete or the game over.
  void rotateSingle(int index);
  void PlaceHand();
  // Turns the piece to its answer; the press that made the picture whole completes it here.
  engine::Routine rotateSingleAnimation(int index, int press);

 protected:
  void Start2() override;
  void Restart2() override;

 private:
  engine::GameObject* Piece(int i) const;
  int                 PieceOrder() const;  // the model's drawing order, every piece's at rest
  void                LogPicture(const std::string& name) const;
  engine::Routine     CompletePicture();

  std::vector<engine::RoutineHandle> turning_;   // each piece's running turn
  int                                presses_   = 0;   // presses of this play-through, numbering them
  int                                finishing_ = -1;  // the press that made the picture whole, until it completes it
};

}  // namespace MatchRotation
