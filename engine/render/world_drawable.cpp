/*
 * Keeps one process-wide list of drawables, which registration joins at the end and leaves in
 * constant time, since each entry remembers its own index.
 */
#include "engine/render/world_drawable.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {
std::vector<WorldDrawable*> gRegistered;
std::uint64_t               gNextSerial = 1;
}  // namespace

WorldDrawable::~WorldDrawable() { UnregisterDrawable(); }

const std::vector<WorldDrawable*>& WorldDrawable::registered() { return gRegistered; }

float WorldDrawable::drawDepth() const { return owner_ ? owner_->transform().position().z : 0; }
int   WorldDrawable::drawLayer() const { return owner_ ? owner_->gameObject().layer() : 0; }

void WorldDrawable::RegisterDrawable(const Component& owner) {
  owner_ = &owner;
  // Registering again only changes the owner; the serial stays, and with it the place among ties.
  if (index_ != SIZE_MAX) return;
  serial_ = gNextSerial++;
  index_  = gRegistered.size();
  gRegistered.push_back(this);
}

void WorldDrawable::UnregisterDrawable() {
  if (index_ == SIZE_MAX) return;
  // Swap with the last: the list's order is not the drawing order.
  WorldDrawable* last  = gRegistered.back();
  gRegistered[index_]  = last;
  last->index_         = index_;
  gRegistered.pop_back();
  // Reset last: when this is the last entry, the line above has just rewritten its index.
  index_ = SIZE_MAX;
}

}  // namespace engine
