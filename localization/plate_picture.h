// A rounded button plate drawn at run time in the game's flat look: a thick darker outline,
// the fill colour, a darker lip along the bottom and a soft highlight along the top.
#pragma once
#include <memory>

#include "engine/core/math.h"

namespace engine {
class Sprite;
}

// size in pixels (draw it at half that in canvas units to stay sharp on big screens);
// radius and outline in pixels.
std::shared_ptr<engine::Sprite> MakePlatePicture(engine::Vec2 size, engine::Color fill, float radius,
                                                 float outline);
