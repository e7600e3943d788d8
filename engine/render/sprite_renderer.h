// Draws a sprite at its object's transform, sorted with the other world drawables (see
// world_drawable.h). flipX and flipY mirror the picture about the object's origin (the
// sprite's pivot).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/blend_mode.h"
#include "engine/render/world_drawable.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Component, public WorldDrawable {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  std::shared_ptr<Sprite> sprite;
  Color                   color{1, 1, 1, 1};  // tint, multiplied with the texture
  bool                    flipX = false, flipY = false;
  int                     sortingOrder = 0;
  BlendMode               blend        = BlendMode::Normal;

  Rect worldBounds() const;  // axis-aligned box of the drawn sprite in world units; empty without a sprite
  // The sprite's local-to-world matrix with the flips folded in.
  Affine2 drawMatrix() const;

  int   drawOrder() const override { return sortingOrder; }
  Rect  drawBounds() const override;
  void  DrawWorld(const Camera& camera) const override;

 protected:
  void OnEnable() override { RegisterDrawable(*this); }
  void OnDisable() override { UnregisterDrawable(); }
};

}  // namespace engine
