// A skeletal figure in the world: plays its AnimationState by game time (or real time) in
// Update and draws its slots sorted with the other world drawables (world_drawable.h). The
// figure's origin sits at the object's position; pixelsPerUnit figure pixels make one world
// unit; flipX mirrors it about its origin.
//
//   auto* train = obj->AddComponent<SkeletonRenderer>();
//   train->Load("Trains/Varrow/varrow");
//   train->state()->SetAnimation(0, "idle", true);
//   train->state()->events.Subscribe([](const SkeletonEvent& e) { ... });
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/blend_mode.h"
#include "engine/render/world_drawable.h"
#include "engine/skeleton/skeleton_instance.h"

namespace engine {

class SkeletonRenderer : public Component, public WorldDrawable {
  ENGINE_COMPONENT(SkeletonRenderer)
 public:
  int       sortingOrder  = 0;
  float     pixelsPerUnit = 100;  // figure pixels per world unit
  bool      flipX         = false;
  Color     color{1, 1, 1, 1};    // tint over every slot's colour
  BlendMode blend         = BlendMode::Normal;
  bool      unscaledTime  = false;  // animate by real time (a figure that moves while the game is paused)

  // A copy shows the same figure in the same pose and plays the same animations; listeners
  // stay behind.

  // A new pose (setup) and empty tracks for that figure; null removes the figure.
  void SetData(std::shared_ptr<const SkeletonData> data) { figure_.SetData(std::move(data)); }
  // SetData(SkeletonData::Load(name, imageFolder)); false when the figure did not load.
  bool Load(const std::string& name, const std::string& imageFolder = {}) { return figure_.Load(name, imageFolder); }

  Skeleton*       skeleton() { return figure_.skeleton(); }  // null without a figure
  const Skeleton* skeleton() const { return figure_.skeleton(); }
  AnimationState* state() { return figure_.state(); }  // null without a figure

  // Poses the skeleton from the state now (Update does it each frame).
  void Refresh() { figure_.Refresh(); }
  // Figure pixels to world units, with the object's transform and flipX.
  Affine2 figureToWorld() const;
  // A bone's origin in the world; the object's position for an unknown bone.
  Vec2 BoneWorldPosition(std::string_view bone) const;

  int   drawOrder() const override { return sortingOrder; }
  Rect  drawBounds() const override;
  void  DrawWorld(const Camera& camera) const override;

 protected:
  void OnEnable() override { RegisterDrawable(*this); }
  void OnDisable() override { UnregisterDrawable(); }
  void Update() override;

 private:
  SkeletonInstance figure_;
};

}  // namespace engine
