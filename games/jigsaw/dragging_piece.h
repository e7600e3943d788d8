// The dragging layer: one copy of every piece, each placed as on the board relative to the
// layer, drawn over the list so the piece under the finger is never hidden. Only the dragged
// piece shows. It lies on its own canvas and takes the board's size on the screen.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

namespace Puzzle {

class DraggingPiece : public engine::Component {
  ENGINE_COMPONENT(DraggingPiece)
 public:
  std::vector<engine::Handle<engine::RectTransform>> pieces;  // by id; local units: picture pixels
  float                                              pictureUnits = 50;  // picture pixels a world unit

  // Shows piece id only.
  void ActivatePiece(int id);
  void HidePieces();
  // Where piece id lies from the layer's own position, in the units the layer is moved in
  // (its canvas's units).
  engine::Vec2 GetOffset(int id) const;
  // Moves the layer so that its origin is at a screen point.
  void MoveTo(engine::Vec2 screen, engine::Vec2 offset);
  // Gives piece id its picture.
  void SetPicture(int id, std::shared_ptr<engine::Sprite> picture);

 protected:
  void Start() override;  // takes the board's size on the screen

 private:
  float Scale() const;
};

}  // namespace Puzzle
