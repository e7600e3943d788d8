// Resources' pictures: textures (PNG) and whole-texture sprites, cached by name.
#include <cstdio>

#include "engine/core/log.h"
#include "engine/platform/resource_cache.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

// Turns a name into a shared texture or sprite, asking the resource cache first. Both loaders use
// the same cache, and their key prefixes keep the two kinds apart, so the casts back from void
// match what was stored here. LoadSprite gets its picture through LoadTexture, so sprites that
// differ only in pivot can share one texture.
std::shared_ptr<Texture> Resources::LoadTexture(const std::string& name) {
  std::shared_ptr<void>& slot = detail::CacheSlot("texture:" + name);
  if (slot) return std::static_pointer_cast<Texture>(slot);
  std::string path = FindFile(name, {".png"});
  if (path.empty()) {
    Log::Warning("Missing texture: " + name);
    return nullptr;
  }
  std::shared_ptr<Texture> texture = Texture::LoadFile(path);
  // A failed load leaves the slot empty, so a later call tries the file again.
  if (texture) slot = texture;
  return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& name, Vec2 pivot) {
  char key[64];
  // The pivot is part of the key: (0.5, 0.5) adds "@0.5,0.5".
  std::snprintf(key, sizeof key, "@%g,%g", pivot.x, pivot.y);
  std::shared_ptr<void>& slot = detail::CacheSlot("sprite:" + name + key);
  if (slot) return std::static_pointer_cast<Sprite>(slot);
  std::shared_ptr<Texture> texture = LoadTexture(name);
  if (!texture) return nullptr;
  std::shared_ptr<Sprite> sprite = Sprite::CreateWhole(std::move(texture), pivot);
  if (sprite) slot = sprite;
  return sprite;
}

}  // namespace engine
