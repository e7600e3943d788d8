/*
 * Supplies two coroutines that callers start on a component, and plain functions that build new
 * values or look things up without keeping state between calls. Unusable input gives an empty
 * result: a negative length gives an empty array, and a missing sprite or camera gives null or a
 * default point with a logged warning.
 */
#include "frame/utils.h"

#include <algorithm>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_space.h"

namespace Quillory {

engine::Routine Utils::ActionRoutine(float wait, std::function<void()> a) {
  co_await engine::RealSeconds(wait);
  if (a) a();
  else engine::Log::Warning("ActionRoutine: no action to run");
}

engine::Routine Utils::ActionLoopRoutine(float duration, FloatMethod method) {
  // Written as a negated test so that NaN is refused along with zero and negative values before it
  // becomes a divisor.
  if (!(duration > 0)) co_return;
  double elapsed = 0;  // a double, so 30 frames of 1/60 s reach 0.5 exactly
  do {
    // Waiting comes first, so each call reports time that has really passed. With duration 0.5 and
    // frames of 0.2 s the method receives 0.4, 0.8 and 1.2.
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    if (method) method(float(elapsed / duration));
  } while (elapsed < duration);
}

std::shared_ptr<engine::Texture> Utils::GetSubtexture(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite || !sprite->texture()) {
    engine::Log::Warning("GetSubtexture: no sprite or no texture");
    return nullptr;
  }
  engine::RectInt region = sprite->rect();
  auto            out    = engine::Texture::Create(region.w, region.h);
  if (!out) return nullptr;
  const engine::Texture& atlas = *sprite->texture();
  // The sprite's rect is an offset into the atlas: for a region starting at (64, 32), pixel (0, 0)
  // of the copy comes from (64, 32).
  for (int y = 0; y < region.h; ++y)
    for (int x = 0; x < region.w; ++x) out->SetPixelRaw(x, y, atlas.GetPixelRaw(region.x + x, region.y + y));
  out->Apply();
  return out;
}

std::vector<engine::Color> Utils::ColoredArray(engine::Color color, int length) {
  // Clamped before the conversion to an unsigned size, where -1 would become a huge count.
  return std::vector<engine::Color>(std::size_t(std::max(length, 0)), color);
}

engine::GameObject* Utils::GetLastActive(const engine::GameObject& parent) {
  // The test reads i before decrementing it, so the unsigned index runs from childCount - 1 to 0
  // and the loop is skipped when there are no children.
  for (std::size_t i = parent.childCount(); i-- > 0;)
    if (parent.child(i)->activeSelf()) return parent.child(i);
  return nullptr;
}

std::vector<int> Utils::ShuffledIndexArray(int length) {
  std::vector<int> indices(std::size_t(std::max(length, 0)));
  std::iota(indices.begin(), indices.end(), 0);
  ShuffleArray(indices);
  return indices;
}

engine::Vec3 Utils::RandomPoint3(int range) {
  float x = engine::Random::Range(0.f, float(range));
  float y = engine::Random::Range(0.f, float(range));
  float z = engine::Random::Range(0.f, float(range));
  return {x, y, z};
}

engine::Vec2 Utils::RandomPoint2(int range) {
  float x = engine::Random::Range(0.f, float(range));
  float y = engine::Random::Range(0.f, float(range));
  return {x, y};
}

std::vector<std::vector<int>> Utils::CopyArray2D(const std::vector<std::vector<int>>& array) { return array; }

engine::Vec3 Utils::UI2world(const engine::RectTransform& rect) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Warning("UI2world: no main camera for " + rect.gameObject().name());
    return {};
  }
  return engine::UiSpace::UIToWorld(rect, *camera);
}

}  // namespace Quillory
