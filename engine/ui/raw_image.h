// A texture (or part of it, by uvRect) stretched over its rectangle: for pictures made or
// changed at run time, such as a painting or a photo. Never baked: the texture may change.
#pragma once
#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class Texture;

class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage)
 public:
  std::shared_ptr<Texture> texture;
  Rect                     uvRect{0, 0, 1, 1};  // normalized, from the texture's bottom-left

  RectInt region() const;  // uvRect in texture pixels
  Vec2 preferredSize() const override;
  void DrawGraphic(float alpha) override;
};

}  // namespace engine
