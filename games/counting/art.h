// The counting game's pictures (assets/games/counting/). The train and its passengers are drawn
// at 200 pixels a world unit, twice the reference screen's, so they stay sharp on large screens.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Sprite;
}

namespace Counting {

inline constexpr float kArtPixelsPerUnit = 200;

// games/counting/<name> as a sprite of pixelsPerUnit with the given pivot; null (and the
// loader's warning) when it is missing.
std::shared_ptr<engine::Sprite> Art(const std::string& name, engine::Vec2 pivot = {0.5f, 0.5f},
                                    float pixelsPerUnit = kArtPixelsPerUnit);

}  // namespace Counting
