// The congratulation overlay's content, built on the overlay's own object while it is switched
// off: a canvas over the game that never takes a touch, and an animation controller whose
// states "Varrow", "Pimsy" and "Gandle" bring that host in from the lower right, cheering in a
// burst of stars and confetti, and out again; its resting state "Idle" shows nothing.
#pragma once

class Congratulations;

// Drawing order of the overlay's canvas: over the game's own canvases, under the finish screen,
// the language panel, the menu and the fade.
inline constexpr int kCongratulationsSortingOrder = 800;
// Seconds one cheer is on the screen.
inline constexpr float kCheerDuration = 2.6f;

// Builds the content and sets the overlay's controller.
void BuildCongratulationsContent(Congratulations& overlay);
