// The drop-down menu's content, built on the menu's own object while it is switched off: a
// canvas over the game (under the fade), slots on a one-row grid in the top-left corner, the
// wooden strip behind them and the visible buttons "OptionsButton", "ReturnButton", "SoundButton" and
// "LanguageButton" (with a small label naming the current language).
#pragma once

class Desplegable;

// Drawing order of the menu's canvas: over the game, the overlays and the panels, under the fade.
inline constexpr int kDesplegableSortingOrder = 20000;

// Builds the content and fills the menu's scene fields.
void BuildDesplegableContent(Desplegable& menu);
