/*
 * Walks a posed skeleton's slots to draw its pictures, to box them, or to test a point against
 * their pixels. All three functions place a picture by the same product, its bone's world matrix
 * times the attachment's local one, so the drawing, the bounds and the touch test agree. They read
 * the pose and never update it, so world matrices have to be current before the call.
 */
#include "engine/skeleton/skeleton_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton.h"

namespace engine {
namespace {

// The picture's rectangle in its attachment's space: pixels around the pivot.
Rect LocalRect(const AttachmentData& a) {
  // The pivot is a fraction of the picture's size: a 100 x 60 picture with pivot (0.5, 0.5) gives
  // {-50, -30, 100, 60}.
  RectInt r = a.sprite->rect();
  return {-a.pivot.x * r.w, -a.pivot.y * r.h, float(r.w), float(r.h)};
}

}  // namespace

void DrawSkeleton(const Skeleton& skeleton, const Affine2& figureToScreen, Color tint, BlendMode blend) {
  const SkeletonData& data = skeleton.data();
  for (std::size_t i = 0; i < skeleton.slots().size(); ++i) {
    const AttachmentData* a = skeleton.attachmentOf(i);
    if (!a || !a->sprite || !a->sprite->texture()) continue;
    const Skeleton::Slot& slot = skeleton.slots()[i];
    Color                 c    = tint * slot.color;
    if (c.a <= 0) continue;
    // Applied right to left: picture to bone, bone to figure, figure to screen.
    Affine2 m = figureToScreen * skeleton.bones()[data.slots()[i].bone].world * a->local;

    DrawOptions o;
    o.tint  = c;
    o.blend = blend;
    ScreenDraw::DrawTextureMapped(*a->sprite->texture(), a->sprite->rect(), LocalRect(*a), m, o);
  }
}

Rect SkeletonBounds(const Skeleton& skeleton) {
  const SkeletonData& data = skeleton.data();
  bool                any  = false;
  float               x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (std::size_t i = 0; i < skeleton.slots().size(); ++i) {
    const AttachmentData* a = skeleton.attachmentOf(i);
    if (!a || !a->sprite || skeleton.slots()[i].color.a <= 0) continue;
    Rect box = TransformedBounds(skeleton.bones()[data.slots()[i].bone].world * a->local, LocalRect(*a));
    // The first box replaces the zeros; merging with them would stretch the result to the figure's
    // origin.
    if (!any) {
      x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
      any = true;
    } else {
      x0 = std::min(x0, box.x), y0 = std::min(y0, box.y);
      x1 = std::max(x1, box.x + box.w), y1 = std::max(y1, box.y + box.h);
    }
  }
  return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

bool SkeletonCovers(const Skeleton& skeleton, Vec2 figurePoint, float alphaThreshold) {
  const SkeletonData& data = skeleton.data();
  for (std::size_t i = 0; i < skeleton.slots().size(); ++i) {
    const AttachmentData* a = skeleton.attachmentOf(i);
    if (!a || !a->sprite || !a->sprite->texture() || skeleton.slots()[i].color.a <= 0) continue;
    // The point is taken back into the picture's own space, where the rectangle is axis-aligned.
    const Vec2 p = (skeleton.bones()[data.slots()[i].bone].world * a->local).Inverse().Apply(figurePoint);
    const Rect r = LocalRect(*a);
    if (!r.Contains(p)) continue;
    const RectInt region = a->sprite->rect();
    // The min holds a point on the far edge in the last column: an offset of 100 in a 100 pixel
    // region reads column 99.
    const int     x      = region.x + std::min(region.w - 1, int(p.x - r.x));
    const int     y      = region.y + std::min(region.h - 1, int(p.y - r.y));
    if (a->sprite->texture()->GetPixel(x, y).a >= alphaThreshold) return true;
  }
  return false;
}

}  // namespace engine
