// One posed instance of a SkeletonData: each bone's local pose and world matrix, each slot's
// picture and colour. AnimationState (animation_state.h) writes the pose; UpdateWorldTransform
// then turns it into matrices in figure pixels (y up), which drawing reads.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Skeleton {
 public:
  struct Bone {
    float   x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    Affine2 world;  // figure space, from the last UpdateWorldTransform
  };
  struct Slot {
    int   attachment = -1;  // index in the slot data's attachments; -1: none
    Color color;
  };

  // Posed in the setup pose, world matrices included. data must not be null.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData&                        data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  std::vector<Bone>&       bones() { return bones_; }  // in the data's order
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>&       slots() { return slots_; }  // in drawing order
  const std::vector<Slot>& slots() const { return slots_; }
  Bone*                    FindBone(std::string_view name);  // null when there is none
  const Bone*              FindBone(std::string_view name) const;

  void SetToSetupPose();        // bones and slots
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();  // parents first

  // Shows that attachment in that slot (an empty name: none); false and a warning for an
  // unknown slot or attachment. AnimationState::Apply starts again from the setup pose, so
  // under a playing state (a SkeletonRenderer) set it after each Apply.
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  // The picture a slot shows now, or null.
  const AttachmentData* attachmentOf(std::size_t slot) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone>                   bones_;
  std::vector<Slot>                   slots_;
};

}  // namespace engine
