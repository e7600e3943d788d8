// Fitting a picture to the rotation board: pictures of other proportions are padded with the
// board's colour so that the board's pieces cut them evenly, and each piece's cell is given
// rounded corners and an outline so the child sees where one piece ends.
#pragma once
#include <memory>

#include "engine/core/math.h"

namespace engine {
class Texture;
}

namespace MatchRotation {

inline constexpr float kRelationTolerance = 0.05f;  // closer than this to the board: used as it is

// The picture at the board's width / height (relation), centred, the two bands beside or
// above and below it filled with fill; the picture itself when its proportions are within
// kRelationTolerance of the board's. A new texture, applied, in the first case.
std::shared_ptr<engine::Texture> PadToBoard(const std::shared_ptr<engine::Texture>& picture, float relation,
                                            engine::Color fill);

// Cell (c, r) of a cols x rows cut of a texture this size, in pixels (y up; row 0 at the top).
engine::RectInt Cell(int width, int height, int cols, int rows, int c, int r);

// Rounds each cell's corners (outside them the texture is clear, so the board shows through a
// thin gap between pieces) and draws an outline of the given colour just inside each edge.
void CutEdges(engine::Texture& texture, int cols, int rows, engine::Color outline);

}  // namespace MatchRotation
