#include "engine/skeleton/skeleton_drawing.h"

#include <cmath>
#include <limits>

#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton.h"

namespace engine {
namespace {

// The picture's rectangle in its attachment's space: pixels around the pivot.
Rect LocalRect(const AttachmentData& a) {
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
    Affine2 m = figureToScreen * skeleton.bones()[data.slots()[i].bone].world * a->local;

    // As SDL can draw it: a turn read off the picture's up axis, axis sizes, and mirrors.
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sy < 1e-6f) continue;
    float sx    = (m.a * m.d - m.b * m.c) / sy;
    float angle = std::atan2(-m.c, m.d) / kDeg2Rad;
    if (angle > 90 || angle < -90) {
      // Half a turn is both mirrors: keep the turn small.
      angle += angle > 0 ? -180 : 180;
      sx = -sx;
      sy = -sy;
    }
    Rect  local = LocalRect(*a);
    float w = std::fabs(sx) * local.w, h = std::fabs(sy) * local.h;
    if (w <= 0 || h <= 0) continue;
    Vec2 centre = m.Apply(local.Center());

    DrawOptions o;
    o.tint     = c;
    o.blend    = blend;
    o.rotation = angle;
    o.flipX    = sx < 0;
    o.flipY    = sy < 0;
    ScreenDraw::DrawTexture(*a->sprite->texture(), a->sprite->rect(), {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h},
                            o);
  }
}

Rect TransformedBounds(const Affine2& m, Rect r) {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    Vec2 p = m.Apply(corner);
    x0     = std::min(x0, p.x);
    y0     = std::min(y0, p.y);
    x1     = std::max(x1, p.x);
    y1     = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect SkeletonBounds(const Skeleton& skeleton) {
  const SkeletonData& data = skeleton.data();
  bool                any  = false;
  float               x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (std::size_t i = 0; i < skeleton.slots().size(); ++i) {
    const AttachmentData* a = skeleton.attachmentOf(i);
    if (!a || !a->sprite || skeleton.slots()[i].color.a <= 0) continue;
    Rect box = TransformedBounds(skeleton.bones()[data.slots()[i].bone].world * a->local, LocalRect(*a));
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

}  // namespace engine
