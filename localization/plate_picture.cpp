/*
 * Paints a rounded plate pixel by pixel into a new texture and returns it as a sprite, or null
 * when no texture can be made. The outline, the inner face and the highlight all come from one
 * signed distance function: clamping 0.5 minus the distance to 0..1 gives coverage with an edge
 * about one pixel soft. Colours are blended first, and the outer shape's coverage becomes the
 * alpha last.
 */
#include "localization/plate_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

using engine::Color;
using engine::Vec2;

// Signed distance from p to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(Vec2 p, Vec2 half, float radius) {
  // With half {50, 20} and radius 10, the point (50, 0) gives qx 10 and qy -10, so 10 + 0 - 10 =
  // 0: exactly on the edge.
  float qx = std::fabs(p.x) - (half.x - radius), qy = std::fabs(p.y) - (half.y - radius);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Straight alpha over.
Color Over(Color top, float alpha, Color below) {
  return Color::Lerp(below, {top.r, top.g, top.b, 1}, alpha);
}

}  // namespace

std::shared_ptr<engine::Sprite> MakePlatePicture(Vec2 size, Color fill, float radius, float outline) {
  int w = std::max(1, int(std::lround(size.x))), h = std::max(1, int(std::lround(size.y)));
  auto texture = engine::Texture::Create(w, h);
  if (!texture) return nullptr;
  Vec2  half{w * 0.5f, h * 0.5f};
  Color rim       = Shade(fill, 0.55f);
  Color lip       = Shade(fill, 0.82f);
  Color highlight = Color::Lerp(fill, Color::White(), 0.5f);
  float innerR    = std::max(radius - outline, 1.0f);
  Vec2  innerHalf{half.x - outline, half.y - outline};
  float lipTop    = outline + (h - 2 * outline) * 0.24f;  // pixels from the bottom
  // The highlight: a capsule near the top, inset from the ends.
  Vec2  glowHalf{innerHalf.x - innerR * 0.9f, (h - 2 * outline) * 0.08f};
  float glowY = half.y - outline - (h - 2 * outline) * 0.17f;

  engine::PixelSpan px = texture->pixels();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Vec2  p{x + 0.5f - half.x, y + 0.5f - half.y};
      float outer = RoundedBoxDistance(p, half, radius);
      float a     = std::clamp(0.5f - outer, 0.0f, 1.0f);
      if (a <= 0) {
        px.at(x, y) = 0;
        continue;
      }
      float inner = RoundedBoxDistance(p, innerHalf, innerR);
      // Row 0 is the bottom. With h 100 and outline 10, lipTop is 29.2: row 28 is all lip, row 29
      // a fifth, row 30 none.
      Color body  = Over(lip, std::clamp(lipTop - (y + 0.5f) + 0.5f, 0.0f, 1.0f), fill);
      Vec2  g{p.x, p.y - glowY};
      // A corner radius equal to the half height makes the box a capsule.
      float glow  = RoundedBoxDistance(g, {glowHalf.x + glowHalf.y, glowHalf.y}, glowHalf.y);
      body        = Over(highlight, 0.7f * std::clamp(0.5f - glow, 0.0f, 1.0f), body);
      Color c     = Over(body, std::clamp(0.5f - inner, 0.0f, 1.0f), rim);
      // Over blends towards alpha 1, so the plate's own edge alpha has to be set after it.
      c.a         = a;
      px.at(x, y) = engine::Texture::ToArgb(c);
    }
  }
  texture->MarkDirty(texture->bounds());
  return engine::Sprite::CreateWhole(texture);
}
