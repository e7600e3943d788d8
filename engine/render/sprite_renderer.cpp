/*
 * Places a sprite in the world and draws it through a camera. drawMatrix() feeds both
 * worldBounds() and DrawWorld(), so the box and the picture agree on transform and flips.
 */
#include "engine/render/sprite_renderer.h"


#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
Rect SpriteRenderer::drawBounds() const {
  if (!sprite || !sprite->texture() || color.a <= 0) return {};
  return worldBounds();
}

// Needs a sprite with a texture; drawBounds() is empty without them.
void SpriteRenderer::DrawWorld(const Camera& camera) const {
  float   ppu = camera.pixelsPerUnit();
  Vec2    o   = camera.WorldToScreenPoint({0, 0, 0});
  // At 50 pixels per unit with the world origin at screen (400, 300), world (2, 1) lands on (500,
  // 350).
  Affine2 worldToScreen{ppu, 0, 0, ppu, o.x, o.y};
  DrawOptions options;
  options.tint  = color;
  options.blend = blend;
  ScreenDraw::DrawTextureMapped(*sprite->texture(), sprite->rect(), sprite->bounds(), worldToScreen * drawMatrix(),
                                options);
}

Affine2 SpriteRenderer::drawMatrix() const {
  Affine2 m = transform().LocalToWorld();
  // Multiplied on the right, so the flip happens in local space before the object's transform.
  if (flipX) m = m * Affine2{-1, 0, 0, 1, 0, 0};
  if (flipY) m = m * Affine2{1, 0, 0, -1, 0, 0};
  return m;
}

Rect SpriteRenderer::worldBounds() const {
  if (!sprite) return {};
  return TransformedBounds(drawMatrix(), sprite->bounds());
}

}  // namespace engine
