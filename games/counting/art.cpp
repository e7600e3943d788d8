/*
 * Loads a counting picture by name and makes one sprite of its whole texture; callers must be
 * ready for null.
 */
#include "games/counting/art.h"

#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Counting {

std::shared_ptr<engine::Sprite> Art(const std::string& name, engine::Vec2 pivot, float pixelsPerUnit) {
  std::shared_ptr<engine::Texture> texture = engine::Resources::LoadTexture("games/counting/" + name);
  return texture ? engine::Sprite::CreateWhole(texture, pivot, pixelsPerUnit) : nullptr;
}

}  // namespace Counting
