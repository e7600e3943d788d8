// The scene "Puzzle": the jigsaw puzzle, opened from the main menu.
//
// Pressable and draggable objects, for scripts: the selection menu's PuzzlePicture0 ..
// PuzzlePicture7, SizeSlider (dragged along) and Size0 .. Size2 (a tap sets that size),
// PuzzlePlay; in a puzzle, Piece<id> in the list, Place<id> on the board, HintButton and
// ExitButton (see puzzle_builder.h).
#pragma once

namespace engine {
class Scene;
}

namespace Puzzle {

inline constexpr const char* kScene = "Puzzle";

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
void BuildScene(engine::Scene& scene);

}  // namespace Puzzle
