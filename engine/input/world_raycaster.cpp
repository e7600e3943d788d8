/*
 * Finds the world objects under a screen point: each camera, taken from the back of the list,
 * converts the point to its own world point and asks Physics2D for the colliders on its layers.
 */
#include "engine/input/world_raycaster.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/collider2d.h"
#include "engine/input/physics2d.h"
#include "engine/render/camera.h"

namespace engine {

void WorldRaycaster::Raycast(Vec2 screen, std::vector<RaycastHit>& hits) {
  const std::vector<Camera*>& cameras = Camera::all();
  // Hits the caller already had are left out of the duplicate check.
  std::size_t first = hits.size();
  float       key   = 0;  // falls with each hit, so the router keeps this order
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Camera* camera = *it;
    if (camera->gameObject().destroyed() || camera->orthographicSize <= 0) continue;
    Vec2 world = camera->ScreenToWorldPoint(screen).xy();
    for (Collider2D* c : Physics2D::OverlapPointAll(world, camera->cullingMask)) {
      GameObject* o    = &c->gameObject();
      // The first hit wins, so an object keeps the place of its topmost collider.
      bool        seen = std::any_of(hits.begin() + std::ptrdiff_t(first), hits.end(),
                                     [o](const RaycastHit& h) { return h.object == o; });
      if (seen) continue;  // two colliders, or two cameras, on one object: one hit
      RaycastHit h;
      h.object  = o;
      h.sortKey = key;
      h.camera  = camera;
      hits.push_back(h);
      // Keys run 0, -1, -2 on across cameras, so a later camera's hits rank below an earlier
      // one's.
      key -= 1;
    }
  }
}

}  // namespace engine
