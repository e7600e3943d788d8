/*
 * Draws the world for one camera in three steps: it gathers the registered drawables the camera
 * can see, sorts them, and calls each one's DrawWorld.
 */
#include "engine/render/world_pass.h"

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/world_drawable.h"

namespace engine::detail {
namespace {

// The sort keys are fetched once per drawable, so comparisons make no virtual calls.
struct Item {
  const WorldDrawable* drawable;
  int                  order;
  float                z;
  std::uint64_t        serial;
};

// Strict comparisons: boxes that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Visible(const WorldDrawable& d, const Camera& camera, const Rect& view) {
  int layer = d.drawLayer();
  // The range is tested before the shift, as shifting a 32-bit mask by a negative or larger amount
  // is undefined.
  if (layer < 0 || layer > 31 || !((camera.cullingMask >> layer) & 1u)) return false;
  Rect bounds = d.drawBounds();
  return bounds.w > 0 && bounds.h > 0 && Overlaps(bounds, view);
}

}  // namespace

void DrawWorld(const Camera& camera) {
  static std::vector<Item> items;  // kept between frames to spare the allocation
  items.clear();
  Rect view = camera.worldBounds();
  for (const WorldDrawable* d : WorldDrawable::registered())
    if (Visible(*d, camera, view)) items.push_back({d, d->drawOrder(), d->drawDepth(), d->drawSerial()});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.serial < b.serial;
  });
  for (const Item& item : items) item.drawable->DrawWorld(camera);
}

}  // namespace engine::detail
