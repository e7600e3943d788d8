// A piece's place on the board: a collider in the piece's own shape. While the pointer is over
// it the controller knows which place the finger is on (MouseOverPlace); leaving it clears that,
// unless the pointer has meanwhile entered another place.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider2D;
}

namespace Puzzle {

class Controller;

class PieceDetection : public engine::Component {
  ENGINE_COMPONENT(PieceDetection)
 public:
  static inline engine::Handle<Controller> controller;

  int id = 0;

  bool pointerOver() const { return over_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Leave();

  bool over_ = false;
};

}  // namespace Puzzle
