// Drawing a posed skeleton through ScreenDraw (engine/render/draw.h), shared by the world's
// SkeletonRenderer and the UI's figure. Call it only while a frame is being drawn.
#pragma once
#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

namespace engine {

class Skeleton;

// Draws every slot's picture in drawing order, placed by its bone's world matrix (from the
// last UpdateWorldTransform). figureToScreen maps figure pixels to screen pixels (y up); a
// mirror in it mirrors the figure. Each picture is tinted by tint times its slot's colour. A
// bone turned and stretched unevenly is drawn with its axis scales, without the shear.
void DrawSkeleton(const Skeleton& skeleton, const Affine2& figureToScreen, Color tint = Color::White(),
                  BlendMode blend = BlendMode::Normal);

// The box around every picture the skeleton shows, in figure pixels; empty when it shows none.
Rect SkeletonBounds(const Skeleton& skeleton);

// Whether a picture the skeleton shows is at least alphaThreshold opaque at this figure point
// (from the last UpdateWorldTransform): a touch on the figure itself, not its box's corners.
bool SkeletonCovers(const Skeleton& skeleton, Vec2 figurePoint, float alphaThreshold);

}  // namespace engine
