// A running puzzle: the board (a piece's part of the picture shows once the piece is placed),
// the faint hint picture, the places, the list of pieces and the dragging layer, all of one
// size, made from that size's template when the child presses play. Its pieces, places, list
// items and dragging copies share the piece's id.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

class GridLayoutResize;

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class ScrollRect;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Puzzle {

class Controller;

class Puzzle : public engine::Component {
  ENGINE_COMPONENT(Puzzle)
 public:
  static constexpr float kHintAlpha  = 0.25f;
  static constexpr int   kBurstCount = 42;

  // Where a piece comes from in the picture, and its shape.
  struct PieceShape {
    engine::RectInt                 rect;  // left, bottom, width, height: picture pixels
    std::shared_ptr<engine::Sprite> mask;
  };

  static inline engine::Handle<Controller> controller;

  std::vector<PieceShape>                             shapes;               // by id
  engine::Handle<engine::GameObject>                  draggingImageHolder;  // the dragging layer
  engine::Handle<engine::SpriteRenderer>              hintImage;            // the faint whole picture
  std::vector<engine::Handle<engine::SpriteRenderer>> pieces;               // the board's pieces, by id
  std::vector<engine::Handle<engine::GameObject>>     menuItems;            // the list's, by id
  engine::Handle<GridLayoutResize>                    grid;                 // sizes the list
  engine::Handle<engine::ScrollRect>                  scroll;
  engine::Handle<engine::ParticleSystem>              ps;                   // the burst of a placed piece
  engine::Handle<engine::GameObject>                  hintMark;             // the hint button's "on" look
  float                                               pictureUnits    = 100;  // picture pixels a world unit on the board
  int                                                 remainingPieces = 0;
  bool                                                hintEnabled     = false;

  void ShowPiece(int id);
  void HidePieces();
  void MenuItemActive(int id, bool shown);
  void ScrollEnabled(bool enabled);
  void ToggleHint();  // the hint button
  void Exit();        // the exit button

 protected:
  void Start() override;

 private:
  void            SetHint(bool on);
  engine::Routine LogListOrder();
  engine::Routine ResizeList();
};

}  // namespace Puzzle
