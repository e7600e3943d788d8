/*
 * Loads a named picture as a sprite covering its whole texture; one 400 pixels wide spans 2 world
 * units.
 */
#include "games/memory/art.h"

#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace FindPairs {

std::shared_ptr<engine::Sprite> Art(const std::string& name) {
  std::shared_ptr<engine::Texture> texture = engine::Resources::LoadTexture("games/memory/" + name);
  return texture ? engine::Sprite::CreateWhole(texture, {0.5f, 0.5f}, kArtPixelsPerUnit) : nullptr;
}

}  // namespace FindPairs
