/*
 * Puts a skeletal figure on a canvas: Update advances and poses it, and drawing, sizing and hit
 * testing then read that pose through the same figure scale.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/skeleton/skeleton_drawing.h"

namespace engine {

Affine2 SkeletonGraphic::figureToLocal() const {
  // A negative x scale mirrors the figure about its origin, not about the middle of its box.
  return {flipX ? -figureScale : figureScale, 0, 0, figureScale, 0, 0};
}

Vec2 SkeletonGraphic::preferredSize() const {
  Rect b = figure_.bounds();
  return {b.w * figureScale, b.h * figureScale};
}

void SkeletonGraphic::Update() { figure_.Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SkeletonGraphic::DrawGraphic(float alpha) {
  const Skeleton* s = figure_.skeleton();
  Color           tint = drawColor(alpha);
  if (!s || tint.a <= 0) return;
  DrawSkeleton(*s, transform().LocalToWorld() * figureToLocal(), tint, blend);
}

bool SkeletonGraphic::HitTest(Vec2 local) const {
  const Skeleton* s = figure_.skeleton();
  // The box test comes first, so pixels are looked up only for points inside it.
  if (!s || !TransformedBounds(figureToLocal(), figure_.bounds()).Contains(local)) return false;
  return alphaHitTestMinimumThreshold <= 0 ||
         SkeletonCovers(*s, figureToLocal().Inverse().Apply(local), alphaHitTestMinimumThreshold);
}

}  // namespace engine
