#include "engine/render/world_drawable.h"

namespace engine {
namespace {
std::vector<WorldDrawable*> gRegistered;
std::uint64_t               gNextSerial = 1;
}  // namespace

WorldDrawable::~WorldDrawable() { UnregisterDrawable(); }

const std::vector<WorldDrawable*>& WorldDrawable::registered() { return gRegistered; }

void WorldDrawable::RegisterDrawable() {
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
  index_ = SIZE_MAX;
}

}  // namespace engine
