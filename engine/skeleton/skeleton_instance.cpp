/*
 * Keeps a figure's pose, its tracks and the box of what it shows in step. Time advances the
 * tracks, the tracks are applied to the skeleton, world matrices follow from that, and the box is
 * measured last because it reads those matrices.
 */
#include "engine/skeleton/skeleton_instance.h"

#include "engine/skeleton/skeleton_drawing.h"

namespace engine {

// The copy gets its own pose and state (the shared pointers would tie the two together);
// listeners stay behind with the original.
SkeletonInstance::SkeletonInstance(const SkeletonInstance& o)
    : skeleton_(o.skeleton_ ? std::make_shared<Skeleton>(*o.skeleton_) : nullptr),
      state_(o.state_ ? std::make_shared<AnimationState>(*o.state_) : nullptr),
      bounds_(o.bounds_) {}

SkeletonInstance& SkeletonInstance::operator=(const SkeletonInstance& o) {
  if (this == &o) return *this;
  // The copy constructor makes the separate pose and state; moving them in drops this object's old
  // ones.
  SkeletonInstance copy(o);
  skeleton_ = std::move(copy.skeleton_);
  state_    = std::move(copy.state_);
  bounds_   = copy.bounds_;
  return *this;
}

void SkeletonInstance::SetData(std::shared_ptr<const SkeletonData> data) {
  if (!data) {
    skeleton_.reset();
    state_.reset();
    bounds_ = {};
    return;
  }
  // The skeleton takes data before the state does, since the move leaves data empty.
  skeleton_ = std::make_shared<Skeleton>(data);
  state_    = std::make_shared<AnimationState>(std::move(data));
  bounds_   = SkeletonBounds(*skeleton_);
}

bool SkeletonInstance::Load(const std::string& name, const std::string& imageFolder) {
  std::shared_ptr<const SkeletonData> data = SkeletonData::Load(name, imageFolder);
  SetData(data);
  return data != nullptr;
}

void SkeletonInstance::Update(float dt) {
  if (!state_) return;
  std::shared_ptr<AnimationState> state    = state_;  // listeners may replace the figure
  std::shared_ptr<Skeleton>       skeleton = skeleton_;
  state->Update(dt);
  // Works on the members, not the locals above: if a listener replaced the figure, the new one is
  // posed.
  Refresh();
}

void SkeletonInstance::Refresh() {
  if (!state_ || !skeleton_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  bounds_ = SkeletonBounds(*skeleton_);
}

}  // namespace engine
