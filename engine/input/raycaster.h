// Something the pointer can hit: the world's colliders through the cameras (built in), and each
// UI canvas, which registers its own. Hits are pointers for the query's frame only.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class GameObject;
class Raycaster;

struct RaycastHit {
  GameObject* object   = nullptr;
  float       sortKey  = 0;        // within one raycaster: higher is nearer the viewer
  Camera*     camera   = nullptr;  // the camera that saw it, when there is one
  // Filled in by the router.
  int              priority  = 0;
  bool             ui        = false;
  const Raycaster* raycaster = nullptr;
};

class Raycaster {
 public:
  // The world raycaster's priority. Screen-space UI draws over the world, so UI raycasters
  // take priorities above it; a higher priority's hits come first.
  static constexpr int kWorldPriority = 0;

  virtual ~Raycaster() = default;
  virtual int  priority() const = 0;
  virtual bool isUI() const     = 0;
  // Appends what lies under the screen point (pixels, origin bottom-left).
  virtual void Raycast(Vec2 screen, std::vector<RaycastHit>& hits) = 0;
};

}  // namespace engine
