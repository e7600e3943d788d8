#include "engine/render/sprite_pass.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine::detail {
namespace {

struct Item {
  const SpriteRenderer* renderer;
  int                   order;
  float                 z;
  std::uint64_t         serial;
};

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Visible(const SpriteRenderer& r, const Camera& camera, const Rect& view) {
  if (!r.sprite || !r.sprite->texture() || r.color.a <= 0) return false;
  int layer = r.gameObject().layer();
  if (layer < 0 || layer > 31 || !((camera.cullingMask >> layer) & 1u)) return false;
  return Overlaps(r.worldBounds(), view);
}

// The world matrix as SDL can draw it: a turn, a size, and mirrors. A turn about x or y is
// already folded into the matrix as a squash, and past 90 degrees as a mirror.
void DrawOne(const SpriteRenderer& r, const Camera& camera) {
  const Sprite& sprite = *r.sprite;
  Rect          local  = sprite.bounds();
  Affine2       m      = r.drawMatrix();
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
  o.tint     = r.color;
  o.blend    = r.blend;
  o.rotation = angle;
  o.flipX    = sx < 0;
  o.flipY    = sy < 0;
  ScreenDraw::DrawTexture(*sprite.texture(), sprite.rect(), {sc.x - w * 0.5f, sc.y - h * 0.5f, w, h}, o);
}

}  // namespace

void DrawSprites(const Camera& camera) {
  static std::vector<Item> items;  // kept between frames to spare the allocation
  items.clear();
  Rect view = camera.worldBounds();
  for (const SpriteRenderer* r : SpriteRenderer::enabledRenderers())
    if (Visible(*r, camera, view))
      items.push_back({r, r->sortingOrder, r->transform().position().z, r->enableSerial()});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.serial < b.serial;
  });
  for (const Item& item : items) DrawOne(*item.renderer, camera);
}

}  // namespace engine::detail
