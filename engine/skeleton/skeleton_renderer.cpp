/*
 * Plays a skeletal figure and draws it in the world. Figure pixels pass through figureToWorld to
 * world units and then through the camera's scale and offset to the screen; bounds and bone
 * positions use that first step too.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_drawing.h"

namespace engine {

void SkeletonRenderer::Update() { figure_.Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Affine2 SkeletonRenderer::figureToWorld() const {
  // A pixelsPerUnit of zero or less falls back to 0.01, the same as 100 pixels per unit.
  float s = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 0.01f;
  return transform().LocalToWorld() * Affine2{flipX ? -s : s, 0, 0, s, 0, 0};
}

Vec2 SkeletonRenderer::BoneWorldPosition(std::string_view bone) const {
  const Skeleton::Bone* b = skeleton() ? skeleton()->FindBone(bone) : nullptr;
  Affine2               m = figureToWorld();
  return b ? m.Apply({b->world.tx, b->world.ty}) : m.Apply({0, 0});
}

Rect SkeletonRenderer::drawBounds() const {
  Rect bounds = figure_.bounds();
  if (!skeleton() || color.a <= 0 || bounds.w <= 0 || bounds.h <= 0) return {};
  return TransformedBounds(figureToWorld(), bounds);
}

void SkeletonRenderer::DrawWorld(const Camera& camera) const {
  if (!skeleton()) return;
  float   ppu = camera.pixelsPerUnit();
  // The screen position of the world's origin is the offset part of the matrix below.
  Vec2    o   = camera.WorldToScreenPoint({0, 0, 0});
  Affine2 worldToScreen{ppu, 0, 0, ppu, o.x, o.y};
  DrawSkeleton(*skeleton(), worldToScreen * figureToWorld(), color, blend);
}

}  // namespace engine
