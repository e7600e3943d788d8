// The memory game's pictures (assets/games/memory/), drawn at twice the size they are shown at
// on the reference screen, so they stay sharp on large screens and when the camera comes close.
#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace FindPairs {

inline constexpr float kArtPixelsPerUnit = 200;  // the art's pixels in one world unit

// games/memory/<name> as a sprite of kArtPixelsPerUnit, pivot at its centre; null (and the
// loader's warning) when it is missing.
std::shared_ptr<engine::Sprite> Art(const std::string& name);

}  // namespace FindPairs
