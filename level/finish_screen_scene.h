// The "FinishScreen" scene: the end-of-level panel that Main opens on top of a finished game.
//
// A dim backdrop that takes every touch, a panel with a "Well done!" title and the ticket
// counter, the ticket group (the host cheering while the ticket flies to the counter) and the
// button group ("ReplayButton", "MenuButton"), with confetti from the two lower corners of the view
// flying round the panel.
#pragma once

// Drawing order of the panel's canvas: over the game and the congratulation overlay, under the
// language panel (which the drop-down menu may open on top of it), the menu and the fade.
inline constexpr int kFinishScreenSortingOrder = 900;

// Registers the scene builder under "FinishScreen".
void RegisterFinishScreenScene();
