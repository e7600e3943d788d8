// A region of a texture placed around a pivot, with its size in world units.
#pragma once
#include <memory>

#include "engine/core/math.h"

namespace engine {

class Texture;

class Sprite {
 public:
  // region in texture pixels (y up), clipped to the texture; pivot normalized in the region
  // (0.5, 0.5 its centre). Null and a warning for a missing texture or an empty region.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, RectInt region,
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // The whole texture.
  static std::shared_ptr<Sprite> CreateWhole(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 100);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  RectInt rect() const { return rect_; }
  Vec2    pivot() const { return pivot_; }
  float   pixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2    worldSize() const;  // world units
  Rect    bounds() const;     // world units, relative to the pivot

 private:
  Sprite() = default;
  std::shared_ptr<Texture> texture_;
  RectInt                  rect_;
  Vec2                     pivot_;
  float                    pixelsPerUnit_ = 100;
};

}  // namespace engine
