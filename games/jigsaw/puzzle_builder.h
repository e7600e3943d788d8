// Makes a running puzzle of one size from its cooked template: the board in the world (tray,
// cut lines, hint picture, the pieces' places and the burst), the list of pieces and the
// buttons on one canvas, the dragging layer on another above it. The canvases go when the
// board's root does.
//
// Names, for scripts: Place<id> (the board's places), Piece<id> (the list's pieces),
// HintButton, ExitButton.
#pragma once

namespace Puzzle {

class Controller;
class Puzzle;
struct SizeTemplate;

// The puzzle's root component, not started yet (it starts on the next frame).
Puzzle* BuildPuzzle(const SizeTemplate& size, Controller& controller);

}  // namespace Puzzle
