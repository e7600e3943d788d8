// A sprite (or, without one, a plain colour) stretched over its rectangle. Filled images show
// only fillAmount of the picture, cut along one axis (progress bars); a RectMask2D on the same
// object clips its subtree to that shown part. With an alpha threshold the image takes touches
// only where the sprite's own alpha reaches it, so touches on its transparent parts fall
// through to whatever lies behind.
//
// A scaled or tinted image that holds still is drawn from a baked copy: the sprite's pixels are
// taken to stay as they are (use RawImage for pictures that change).
#pragma once
#include <memory>

#include "engine/render/blend_mode.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_quad.h"

namespace engine {

class Sprite;

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class FillOrigin { LeftOrBottom, RightOrTop };  // the side the fill grows from

  std::shared_ptr<Sprite> sprite;
  Type                    type       = Type::Simple;
  FillMethod              fillMethod = FillMethod::Horizontal;
  FillOrigin              fillOrigin = FillOrigin::LeftOrBottom;
  float                   fillAmount = 1;       // 0..1, Filled only
  bool                    preserveAspect = false;  // fit the sprite's shape inside, at the pivot
  BlendMode               blend = BlendMode::Normal;  // Additive: its colour is added to the picture below
  float                   alphaHitTestMinimumThreshold = 0;  // 0: the whole rectangle takes touches

  void SetNativeSize();  // the sprite's pixel size, in canvas units
  Rect drawnRect() const;  // local rectangle the whole picture covers (preserveAspect applied)
  Rect filledRect() const; // the part of drawnRect shown: cut by fillAmount when Filled

  Vec2 preferredSize() const override;
  void DrawGraphic(float alpha) override;
  bool HitTest(Vec2 local) const override;

 private:
  detail::BakedCopy bake_;
};

}  // namespace engine
