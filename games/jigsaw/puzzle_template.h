// The cooked template of one puzzle size (assets/games/jigsaw/cuts.cut, cut by the cooking
// tool): every piece's rectangle in the picture, its shape mask and outline, its place's
// polygon; the board's cut lines and the size's symbol.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Sprite;
}

namespace Puzzle {

struct PieceTemplate {
  int                             id = 0;
  engine::RectInt                 rect;     // left, bottom, width, height: picture pixels, y up
  engine::RectInt                 cell;     // the grid's cell, without its joints
  std::vector<engine::Vec2>       polygon;  // the outline, picture pixels
  std::shared_ptr<engine::Sprite> mask, edge;
};

struct SizeTemplate {
  int                             rows = 0, cols = 0;
  engine::Vec2                    picture;  // pixels
  std::vector<PieceTemplate>      pieces;   // by id
  std::shared_ptr<engine::Sprite> lines, symbol;

  // The size cooked in folder (under the cooked assets); none, and a warning, when it is
  // missing or broken.
  static std::optional<SizeTemplate> Load(const std::string& folder);
  // Every cooked size, in the cut file's order.
  static std::vector<SizeTemplate> LoadAll();
};

}  // namespace Puzzle
