// The menu's data, built from the activities table: the collection of cards (ids equal to
// their places, each listed with the scene of the game that awards it) and the album's pages.
// Pictures come from Cards/ (card_<id>, main_<Host>, back, center, star_<Host>,
// background_<Host>, symbol_0 .. 3); a missing one is the engine's warning and a plain card.
#pragma once
#include <vector>

#include "menu/card.h"
#include "menu/setup.h"

namespace MenuContent {

std::vector<Menu::Card>  RewardCards();
std::vector<Menu::Setup> AlbumPages();  // one per host, ids 0 Varrow, 1 Pimsy, 2 Gandle

}  // namespace MenuContent
