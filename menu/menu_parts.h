// The pieces of the "Menu" scene that are built apart: the card award display and the album
// panel, both on the menu's overlay canvas.
#pragma once
#include <array>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace Menu {
class CardMenu;
class Controller;
}  // namespace Menu

namespace MenuParts {

// The award display under overlay (a canvas of canvasSize), switched off, wired into the
// controller: the card flies in with stars and hides towards the album button of a host (its
// centre in canvas units, from the centre, by Level::Train).
void BuildAward(engine::GameObject* overlay, engine::Vec2 canvasSize, Menu::Controller& controller,
                const std::array<engine::Vec2, 3>& hosts);

// The album panel under overlay, switched off, run by the CardMenu this returns.
Menu::CardMenu* BuildAlbum(engine::GameObject* overlay);

}  // namespace MenuParts
