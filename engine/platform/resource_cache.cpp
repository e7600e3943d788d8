#include "engine/platform/resource_cache.h"

#include <unordered_map>

namespace engine::detail {
namespace {
std::unordered_map<std::string, std::shared_ptr<void>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<void>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<void>& CacheSlot(const std::string& key) { return Cache()[key]; }
void                   ClearCache() { Cache().clear(); }

}  // namespace engine::detail
