// One layer of scenery that scrolls by: a row of equal tiles that always covers the main
// camera's view. follow is how much of the camera's movement the layer takes along: 0 stays
// with the world (the tracks), 1 moves with the camera (seems still), in between drifts slower
// than the world the further away it is. Tiles are the layer's children, placed side by side
// from their left edges each frame after everything has moved.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace Racing {

class ParallaxLayer : public engine::Component {
  ENGINE_COMPONENT(ParallaxLayer)
 public:
  float follow    = 0;  // 0 .. 1: the share of the camera's movement the layer follows
  float tileWidth = 1;  // world units from one tile's left edge to the next
  std::vector<engine::Handle<engine::GameObject>> tiles;  // enough to cover the view and one more

  // The left edge of the first tile on screen for a camera at cameraX seeing halfWidth either side.
  float FirstTileX(float cameraX, float halfWidth) const;
  // Tiles needed for a view halfWidth either side of the camera.
  static int TilesFor(float halfWidth, float tileWidth);

 protected:
  void Start() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place();
};

}  // namespace Racing
