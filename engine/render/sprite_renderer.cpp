#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
float SpriteRenderer::drawDepth() const { return transform().position().z; }
int   SpriteRenderer::drawLayer() const { return gameObject().layer(); }

Rect SpriteRenderer::drawBounds() const {
  if (!sprite || !sprite->texture() || color.a <= 0) return {};
  return worldBounds();
}

// The world matrix as SDL can draw it: a turn, a size, and mirrors. A turn about x or y is
// already folded into the matrix as a squash, and past 90 degrees as a mirror.
void SpriteRenderer::DrawWorld(const Camera& camera) const {
  Rect    local = sprite->bounds();
  Affine2 m     = drawMatrix();
  // The turn is read off the sprite's up axis; the sign of the determinant is the mirror.
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  if (sy < 1e-6f) return;
  float sx    = (m.a * m.d - m.b * m.c) / sy;
  float angle = std::atan2(-m.c, m.d) / kDeg2Rad;
  if (angle > 90 || angle < -90) {
    // Half a turn is the same picture as both mirrors: keep the turn small, mirrors are cheaper.
    angle += angle > 0 ? -180 : 180;
    sx = -sx;
    sy = -sy;
  }
  float ppu = camera.pixelsPerUnit();
  float w = std::fabs(sx) * local.w * ppu, h = std::fabs(sy) * local.h * ppu;
  Vec2  c  = m.Apply(local.Center());
  Vec2  sc = camera.WorldToScreenPoint({c.x, c.y, 0});

  DrawOptions o;
  o.tint     = color;
  o.blend    = blend;
  o.rotation = angle;
  o.flipX    = sx < 0;
  o.flipY    = sy < 0;
  ScreenDraw::DrawTexture(*sprite->texture(), sprite->rect(), {sc.x - w * 0.5f, sc.y - h * 0.5f, w, h}, o);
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
