// The scene "Colors": the symbol search, opened from the main menu (host Gandle).
//
// Pressable pieces, for scripts: Cell_<row>_<col>, the grid's cells (row 0 at the top, column 0
// on the left). A word is marked by press-name on its first cell, move-name over the others
// and release-name on the last; the log names both ends ("Colors: word ... from r,c to r,c").
#pragma once
#include <string>

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace Crosswords {

inline constexpr const char* kScene = "Colors";

inline constexpr int kGridSide = 6;  // rows and columns of the grid: the largest square
// The symbols, by id: each a colour and a shape of its own.
inline constexpr const char* kSymbols[] = {"ball",  "boat",  "sun",  "leaf",    "carrot", "grapes",
                                           "heart", "fish",  "bear", "snowman", "hat",    "mouse"};

std::string CellName(int row, int col);

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Crosswords
