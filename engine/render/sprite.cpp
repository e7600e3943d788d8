/*
 * Builds sprites from texture regions and derives their size in world units. CreateWhole hands the
 * texture's full bounds to Create, which does the checking, and bounds() places the resulting size
 * around the pivot.
 */
#include "engine/render/sprite.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, RectInt region, Vec2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Log::Warning("Sprite not created: no texture");
    return nullptr;
  }
  // A 10 pixel wide region at x = 60 of a 64 pixel texture keeps 4 pixels, and the pivot then
  // applies to those 4.
  RectInt clipped = RectInt::Intersect(region, texture->bounds());
  if (clipped.Empty()) {
    Log::Warning("Sprite not created: region " + std::to_string(region.x) + "," + std::to_string(region.y) + " " +
                 std::to_string(region.w) + "x" + std::to_string(region.h) + " is outside its " +
                 std::to_string(texture->width()) + "x" + std::to_string(texture->height()) + " texture");
    return nullptr;
  }
  // Written as a negated test so that NaN is replaced too.
  if (!(pixelsPerUnit > 0)) {
    Log::Warning("Sprite pixels per unit must be positive; using 100");
    pixelsPerUnit = 100;
  }
  if (!(clipped == texture->bounds())) texture->NoteRegionUse();
  std::shared_ptr<Sprite> s(new Sprite());
  s->texture_       = std::move(texture);
  s->rect_          = clipped;
  s->pivot_         = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  return s;
}

std::shared_ptr<Sprite> Sprite::CreateWhole(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
  // The bounds must be read before the texture is moved; a null one is left for Create to report.
  RectInt whole = texture ? texture->bounds() : RectInt{};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

Vec2 Sprite::worldSize() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }

// A 200x100 region at 100 pixels per unit with a centred pivot gives (-1, -0.5, 2, 1).
Rect Sprite::bounds() const {
  Vec2 s = worldSize();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

}  // namespace engine
