#include "engine/render/sprite_renderer.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {
std::vector<SpriteRenderer*> gEnabled;
std::uint64_t                gNextSerial = 1;
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::enabledRenderers() { return gEnabled; }

void SpriteRenderer::OnEnable() {
  enableSerial_ = gNextSerial++;
  listIndex_    = gEnabled.size();
  gEnabled.push_back(this);
}

void SpriteRenderer::OnDisable() {
  // Swap with the last: the order of the list is not the drawing order.
  SpriteRenderer* last = gEnabled.back();
  gEnabled[listIndex_] = last;
  last->listIndex_     = listIndex_;
  gEnabled.pop_back();
}

Affine2 SpriteRenderer::drawMatrix() const {
  Affine2 m = transform().LocalToWorld();
  if (flipX) m = m * Affine2{-1, 0, 0, 1, 0, 0};
  if (flipY) m = m * Affine2{1, 0, 0, -1, 0, 0};
  return m;
}

Rect SpriteRenderer::worldBounds() const {
  if (!sprite) return {};
  Rect    local = sprite->bounds();
  Affine2 m     = drawMatrix();
  float   x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (Vec2 corner : {Vec2{local.x, local.y}, Vec2{local.x + local.w, local.y}, Vec2{local.x, local.y + local.h},
                      Vec2{local.x + local.w, local.y + local.h}}) {
    Vec2 p = m.Apply(corner);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
