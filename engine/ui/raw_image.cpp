/*
 * Draws the part of a texture that uvRect selects, stretched over the object's rectangle; region
 * turns uvRect into pixels for both the drawing and the preferred size.
 */
#include "engine/ui/raw_image.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_quad.h"

namespace engine {

RectInt RawImage::region() const {
  if (!texture) return {};
  float w = float(texture->width()), h = float(texture->height());
  int   x0 = int(std::lround(uvRect.x * w)), y0 = int(std::lround(uvRect.y * h));
  // Rounds the edges rather than the width, so parts that share an edge meet without a gap: on 100
  // pixels, 0.333 to 0.666 becomes 33 to 67.
  int   x1 = int(std::lround((uvRect.x + uvRect.w) * w)), y1 = int(std::lround((uvRect.y + uvRect.h) * h));
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RawImage::preferredSize() const {
  RectInt r = region();
  return {float(r.w), float(r.h)};
}

void RawImage::DrawGraphic(float alpha) {
  if (!texture) return;
  detail::DrawUiQuad(texture, region(), rectTransform().rect(), transform().LocalToWorld(), drawColor(alpha),
                     nullptr);
}

}  // namespace engine
