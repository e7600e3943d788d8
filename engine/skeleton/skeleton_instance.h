// One figure being played: its pose, its tracks and the box around what it shows. Shared by
// the world's SkeletonRenderer and the UI's SkeletonGraphic. A copy plays on by itself.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

class SkeletonInstance {
 public:
  SkeletonInstance() = default;
  SkeletonInstance(const SkeletonInstance& other);
  SkeletonInstance& operator=(const SkeletonInstance& other);

  // A new pose (setup) and empty tracks for that figure; null removes the figure.
  void SetData(std::shared_ptr<const SkeletonData> data);
  // SetData(SkeletonData::Load(name, imageFolder)); false when the figure did not load.
  bool Load(const std::string& name, const std::string& imageFolder = {});

  // Plays the tracks on by dt seconds and poses the figure.
  void Update(float dt);
  // Poses the skeleton from the tracks now.
  void Refresh();

  Skeleton*       skeleton() { return skeleton_.get(); }  // null without a figure
  const Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* state() { return state_.get(); }  // null without a figure
  Rect            bounds() const { return bounds_; }  // figure pixels, from the last pose

 private:
  // Shared so that a listener replacing the figure mid-update leaves the running state alive.
  std::shared_ptr<Skeleton>       skeleton_;
  std::shared_ptr<AnimationState> state_;
  Rect                            bounds_;
};

}  // namespace engine
