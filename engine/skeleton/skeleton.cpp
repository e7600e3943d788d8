/*
 * Holds the changing pose of a figure whose fixed description is in shared SkeletonData. Bones and
 * slots match the data's lists index for index. Setting a pose changes local values only;
 * UpdateWorldTransform then derives the world matrices from them.
 */
#include "engine/skeleton/skeleton.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones().size()), slots_(data_->slots().size()) {
  SetToSetupPose();
  UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

const Skeleton::Bone* Skeleton::FindBone(std::string_view name) const {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

// World matrices keep the earlier pose until UpdateWorldTransform runs.
void Skeleton::SetBonesToSetupPose() {
  const std::vector<BoneData>& setup = data_->bones();
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = setup[i];
    Bone&           p = bones_[i];
    p.x = b.x, p.y = b.y, p.rotation = b.rotation, p.scaleX = b.scaleX, p.scaleY = b.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  const std::vector<SlotData>& setup = data_->slots();
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = {setup[i].attachment, setup[i].color};
}

// One pass suffices: a bone's parent already has its new world matrix when the bone's turn comes.
// A bone without a parent uses its local matrix as it is.
void Skeleton::UpdateWorldTransform() {
  const std::vector<BoneData>& setup = data_->bones();
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone&   b     = bones_[i];
    Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    int     p     = setup[i].parent;  // always an earlier bone
    b.world       = p < 0 ? local : bones_[p].world * local;
  }
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
  int s = data_->FindSlot(slot);
  if (s < 0) {
    Log::Warning("Skeleton " + data_->source() + ": no slot '" + std::string(slot) + "' to show an attachment in");
    return false;
  }
  if (attachment.empty()) {
    // -1 means the slot shows nothing, and attachmentOf returns null for it.
    slots_[s].attachment = -1;
    return true;
  }
  // Attachment indices count within their own slot's list. An unknown name leaves the slot as it
  // was.
  int a = data_->slots()[s].FindAttachment(attachment);
  if (a < 0) {
    Log::Warning("Skeleton " + data_->source() + ": slot '" + std::string(slot) + "' has no attachment '" +
                 std::string(attachment) + "'");
    return false;
  }
  slots_[s].attachment = a;
  return true;
}

const AttachmentData* Skeleton::attachmentOf(std::size_t slot) const {
  if (slot >= slots_.size()) return nullptr;
  int a = slots_[slot].attachment;
  return a < 0 ? nullptr : &data_->slots()[slot].attachments[a];
}

}  // namespace engine
