/*
 * Keeps a layer of piece copies at the board's size on the screen, shows one copy at a time and
 * moves the whole layer to a screen point. Start sets the scale that GetOffset later reads back,
 * so an offset asked for before Start has run lacks it. MoveTo subtracts the offset it is given,
 * so passing it GetOffset's result puts that piece, not the layer's origin, at the point.
 */
#include "games/jigsaw/dragging_piece.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Puzzle {

void DraggingPiece::Start() {
  // A picture pixel on the board is cam pixels / pictureUnits screen pixels; on this layer it
  // must be as many.
  engine::Camera*       camera = engine::Camera::main();
  engine::RectTransform& own   = engine::RectTransform::Ensure(gameObject());
  engine::Canvas*       canvas = own.canvas();
  if (!camera || !canvas || canvas->currentScale() <= 0) return;
  // With 100 screen pixels a unit, 50 picture pixels a unit and a canvas scale of 2, s is 1.
  const float s = camera->pixelsPerUnit() / pictureUnits / canvas->currentScale();
  transform().SetLocalScale({s, s, 1});
}

float DraggingPiece::Scale() const { return transform().localScale().x; }

void DraggingPiece::ActivatePiece(int id) {
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (engine::RectTransform* p = pieces[i].Get()) p->gameObject().SetActive(int(i) == id);
}

// No index equals -1, so the loop switches off all live copies.
void DraggingPiece::HidePieces() { ActivatePiece(-1); }

engine::Vec2 DraggingPiece::GetOffset(int id) const {
  if (id < 0 || id >= int(pieces.size()) || !pieces[std::size_t(id)]) return {};
  const engine::Vec2 local = pieces[std::size_t(id)]->anchoredPosition;
  return local * Scale();
}

void DraggingPiece::MoveTo(engine::Vec2 screen, engine::Vec2 offset) {
  engine::RectTransform& own    = engine::RectTransform::Ensure(gameObject());
  engine::Canvas*        canvas = own.canvas();
  if (!canvas) return;
  own.anchoredPosition = canvas->ScreenToCanvasPoint(screen) - offset;
}

void DraggingPiece::SetPicture(int id, std::shared_ptr<engine::Sprite> picture) {
  if (id < 0 || id >= int(pieces.size())) return;
  if (engine::RectTransform* p = pieces[std::size_t(id)].Get())
    if (auto* image = p->gameObject().GetComponent<engine::Image>()) image->sprite = std::move(picture);
}

}  // namespace Puzzle
