// Draws a sprite at its object's transform. Higher sortingOrder draws later (on top); equal
// orders draw farther z first, then in the order the renderers were enabled. flipX and flipY
// mirror the picture about the object's origin (the sprite's pivot).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Component {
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

  // The drawing's side: every enabled renderer, unordered, and when each was enabled.
  static const std::vector<SpriteRenderer*>& enabledRenderers();
  std::uint64_t enableSerial() const { return enableSerial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t enableSerial_ = 0;  // later enabled draws later among equals
  std::size_t   listIndex_    = 0;  // position in the enabled list
};

}  // namespace engine
