/*
 * Draws a sprite or a plain colour into the object's rectangle and answers touch tests against the
 * sprite's alpha. drawnRect fits the picture, filledRect cuts that by fillAmount, and DrawGraphic
 * cuts the sprite's pixel region by the same share so that the picture is cropped, not squeezed.
 * HitTest works from drawnRect, so the fill does not affect it.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform& rt = rectTransform();
  rt.SetSizeWithCurrentAnchors(Axis::Horizontal, float(sprite->rect().w));
  rt.SetSizeWithCurrentAnchors(Axis::Vertical, float(sprite->rect().h));
}

Vec2 Image::preferredSize() const {
  return sprite ? Vec2{float(sprite->rect().w), float(sprite->rect().h)} : Vec2{};
}

Rect Image::drawnRect() const {
  RectTransform& rt = rectTransform();
  Rect           r  = rt.rect();
  // An empty rectangle leaves early, before its height is divided by.
  if (!preserveAspect || !sprite || r.w <= 0 || r.h <= 0) return r;
  float spriteRatio = float(sprite->rect().w) / float(sprite->rect().h);
  float rectRatio   = r.w / r.h;
  // The pivot stays where it is, as the established engines do.
  if (rectRatio > spriteRatio) {
    float w = r.h * spriteRatio;
    // A 200 x 100 rectangle with a square sprite gives w = 100; with pivot 0.5, x goes from -100
    // to -50, which is again -pivot * w.
    r.x += (r.w - w) * rt.pivot.x;
    r.w = w;
  } else {
    float h = r.w / spriteRatio;
    r.y += (r.h - h) * rt.pivot.y;
    r.h = h;
  }
  return r;
}

Rect Image::filledRect() const {
  Rect r = drawnRect();
  if (type != Type::Filled) return r;
  float amount  = Clamp01(fillAmount);
  bool  fromFar = fillOrigin == FillOrigin::RightOrTop;
  if (fillMethod == FillMethod::Horizontal) {
    // Filling from the far side moves the near edge: x -100, width 200 and amount 0.25 give x 50,
    // width 50.
    if (fromFar) r.x += r.w * (1 - amount);
    r.w *= amount;
  } else {
    if (fromFar) r.y += r.h * (1 - amount);
    r.h *= amount;
  }
  return r;
}

void Image::DrawGraphic(float alpha) {
  Color          tint = drawColor(alpha);
  const Affine2& m    = transform().LocalToWorld();
  Rect           r    = drawnRect();
  if (tint.a <= 0 || r.w <= 0 || r.h <= 0) return;
  RectInt region = sprite ? sprite->rect() : RectInt{};
  if (type == Type::Filled) {
    float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    r = filledRect();
    bool fromFar = fillOrigin == FillOrigin::RightOrTop;
    if (fillMethod == FillMethod::Horizontal) {
      // The region is cut in whole pixels: 64 wide at 0.3 gives 19, and from the far side it
      // starts 45 pixels further in.
      int px = sprite ? int(std::lround(region.w * amount)) : 0;
      if (fromFar) region.x += region.w - px;
      region.w = px;
    } else {
      int px = sprite ? int(std::lround(region.h * amount)) : 0;
      if (fromFar) region.y += region.h - px;
      region.h = px;
    }
  }
  if (!sprite) {
    detail::FillUiQuad(r, m, tint, blend);
    return;
  }
  detail::DrawUiQuad(sprite->texture(), region, r, m, tint, &bake_, blend);
}

bool Image::HitTest(Vec2 local) const {
  // Without a usable threshold or texture, local is not looked at.
  if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->texture()) return true;
  Rect r = drawnRect();
  if (!r.Contains(local) || r.w <= 0 || r.h <= 0) return false;
  RectInt region = sprite->rect();
  // Scales the point to sprite pixels; the min keeps a point on the far edge, which would give
  // region.w, on the last pixel.
  int     x      = region.x + std::min(region.w - 1, int((local.x - r.x) / r.w * region.w));
  int     y      = region.y + std::min(region.h - 1, int((local.y - r.y) / r.h * region.h));
  return sprite->texture()->GetPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
