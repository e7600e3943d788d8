/*
 * Keeps a row of tiles over the camera's view: Place gets the view's half width from the screen's
 * shape, then sets the tiles side by side from FirstTileX.
 */
#include "games/racing/parallax_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace Racing {

float ParallaxLayer::FirstTileX(float cameraX, float halfWidth) const {
  const float origin = cameraX * follow;  // where tile 0 of the endless row lies
  const float width  = tileWidth > 0 ? tileWidth : 1;
  // Rounds down to the tile edge at or left of the view: cameraX 10, follow 0.5, halfWidth 6 and
  // width 4 give 5 + floor(-0.25) * 4 = 1, for a view starting at 4.
  return origin + std::floor((cameraX - halfWidth - origin) / width) * width;
}

int ParallaxLayer::TilesFor(float halfWidth, float tileWidth) {
  return int(std::ceil(2 * halfWidth / (tileWidth > 0 ? tileWidth : 1))) + 1;
}

void ParallaxLayer::Place() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float halfWidth = camera->orthographicSize * float(engine::Screen::width()) /
                          float(std::max(engine::Screen::height(), 1));
  float x = FirstTileX(camera->transform().position().x, halfWidth);
  for (auto& t : tiles) {
    if (engine::GameObject* tile = t.Get()) {
      engine::Vec3 p = tile->transform().position();
      tile->transform().SetPosition({x, p.y, p.z});
    }
    // Steps on even when a tile is gone, so the others keep their places.
    x += tileWidth;
  }
}

}  // namespace Racing
