#include "games/jigsaw/board_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"

namespace Puzzle {

engine::Vec2 BoardLayout::CanvasSize(float aspect) {
  const float w = engine::Screen::kReferenceWidth, h = engine::Screen::kReferenceHeight;
  return aspect >= w / h ? engine::Vec2{h * aspect, h} : engine::Vec2{w, w / aspect};
}

CameraValues BoardLayout::Frame(const std::string& name, float aspect, engine::Vec2 boardPixels) {
  const engine::Vec2 canvas = CanvasSize(aspect);
  const float left  = kLeftColumn + kBoardMargin;
  const float right = canvas.x - kListWidth - kListMargin - kBoardMargin;
  const float freeW = right - left, freeH = canvas.y - 2 * kBoardMargin;
  const engine::Vec2 board = boardPixels * (1 / kPictureUnits);  // world units
  // Canvas units per world unit, then the whole size that keeps the board inside.
  const float fit  = std::min(freeW / board.x, freeH / board.y);
  const int   size = int(std::ceil(canvas.y / 2 / fit - 1e-3f));
  const float k    = canvas.y / 2 / float(size);
  const float centreX = (left + right) / 2 - canvas.x / 2;  // canvas units from the screen's centre
  return {name, aspect, {-centreX / k, 0, kCameraZ}, size};
}

}  // namespace Puzzle
