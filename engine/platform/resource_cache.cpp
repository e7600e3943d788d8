/*
 * Holds loaded assets of different types behind untyped shared pointers, so that loaders share one
 * map and an asset's use count tells whether anyone outside it still needs it.
 */
#include "engine/platform/resource_cache.h"

#include <unordered_map>

namespace engine::detail {
namespace {
std::unordered_map<std::string, std::shared_ptr<void>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<void>> cache;
  return cache;
}
}  // namespace

// An unknown key gets a new empty slot. The reference survives later insertions, but not the
// erasing of its entry.
std::shared_ptr<void>& CacheSlot(const std::string& key) { return Cache()[key]; }
void                   ClearCache() { Cache().clear(); }

int DropUnused() {
  int dropped = 0;
  // Erasing an entry can release the last outside hold on one this pass has already gone by, so
  // passes repeat until one drops nothing.
  for (bool again = true; again;) {
    again = false;
    for (auto it = Cache().begin(); it != Cache().end();) {
      // A count of 1 is the cache's own pointer; 0 is an empty slot, which is removed and counted
      // too.
      if (it->second.use_count() <= 1) {
        it      = Cache().erase(it);
        again   = true;
        dropped += 1;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

}  // namespace engine::detail
