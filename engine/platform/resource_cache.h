// The shared cache behind Resources: one slot per "kind:name" key. Internal to the engine.
#pragma once
#include <memory>
#include <string>

namespace engine::detail {

std::shared_ptr<void>& CacheSlot(const std::string& key);
void                   ClearCache();
// Drops what only the cache still holds (a sprite first, then the texture it held); the count.
int                    DropUnused();

}  // namespace engine::detail
