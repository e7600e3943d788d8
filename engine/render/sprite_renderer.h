// Draws a sprite at its object's transform. Higher sortingOrder draws later (on top); equal
// orders draw farther z first, then in the order the renderers were enabled.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Sprite;

enum class BlendMode { Normal, Additive };

class SpriteRenderer : public Component {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  std::shared_ptr<Sprite> sprite;
  Color                   color{1, 1, 1, 1};  // tint, multiplied with the texture
  bool                    flipX = false, flipY = false;
  int                     sortingOrder = 0;
  BlendMode               blend        = BlendMode::Normal;

  Rect worldBounds() const;  // axis-aligned box of the drawn sprite in world units; empty without a sprite

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
