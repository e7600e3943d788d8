// A skeletal figure in the UI: a Graphic drawn by its canvas in hierarchy order, the figure's
// origin at the object's pivot, figureScale canvas units per figure pixel. It plays its tracks
// by game time (or real time) in Update and takes touches where its rectangle and the box of
// what it shows overlap; with alphaHitTestMinimumThreshold above 0, only where one of its
// pictures is at least that opaque (a long-necked figure's box is mostly empty).
#pragma once
#include <memory>
#include <string>

#include "engine/render/blend_mode.h"
#include "engine/skeleton/skeleton_instance.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
  ENGINE_COMPONENT(SkeletonGraphic)
 public:
  float     figureScale  = 1;
  bool      flipX        = false;
  BlendMode blend        = BlendMode::Normal;
  bool      unscaledTime = false;
  float     alphaHitTestMinimumThreshold = 0;

  void SetData(std::shared_ptr<const SkeletonData> data) { figure_.SetData(std::move(data)); }
  bool Load(const std::string& name, const std::string& imageFolder = {}) { return figure_.Load(name, imageFolder); }
  Skeleton*       skeleton() { return figure_.skeleton(); }
  AnimationState* state() { return figure_.state(); }
  void            Refresh() { figure_.Refresh(); }

  // Figure pixels to the object's local canvas units.
  Affine2 figureToLocal() const;

  Vec2 preferredSize() const override;
  void DrawGraphic(float alpha) override;
  bool HitTest(Vec2 local) const override;

 protected:
  void Update() override;

 private:
  SkeletonInstance figure_;
};

}  // namespace engine
