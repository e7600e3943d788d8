// Where the puzzle's parts lie on the screen. The interface keeps a column for the buttons on
// the left and the list of pieces on the right (canvas units of the 1334 x 750 reference,
// anchored to the screen's edges); the board, in the world, fills what is left between them.
// A camera configuration frames it so for one screen shape.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "games/jigsaw/puzzle_camera_fixer.h"

namespace Puzzle {

class BoardLayout {
 public:
  static constexpr float kPictureUnits = 50;   // picture pixels in one world unit
  static constexpr float kTrayBorder   = 40;   // picture pixels of frame around the picture
  static constexpr float kLeftColumn   = 150;  // canvas units: the buttons' column
  static constexpr float kListWidth    = 296;  // canvas units: the list's panel
  static constexpr float kListMargin   = 12;   // between the list and the screen's edges
  static constexpr float kBoardMargin  = 18;   // between the board and everything around it
  static constexpr float kCameraZ      = -10;

  // The canvas's size on a screen of that shape (the reference always fits).
  static engine::Vec2 CanvasSize(float aspect);
  // The framing that shows a board of that many picture pixels (frame included) in the free
  // part of such a screen. The size is whole world units, as configurations keep it.
  static CameraValues Frame(const std::string& name, float aspect, engine::Vec2 boardPixels);
};

}  // namespace Puzzle
