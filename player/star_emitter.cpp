#include "player/star_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

using engine::Color;

std::shared_ptr<engine::Sprite> MakeStarSprite(int size) {
  auto        texture = engine::Texture::Create(size, size);
  const float outer = size * 0.5f - 1, inner = outer * 0.45f;
  const float step  = engine::kPi / 5;  // from a point to the next inner corner
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
      // Angle from the nearest point, folded into 0..step; the rim runs straight from the
      // point (outer) to the inner corner, so its radius there is interpolated along the edge.
      float a     = std::fmod(std::atan2(dy, dx) + engine::kPi / 2 + 4 * engine::kPi, 2 * step);
      float u     = std::min(a, 2 * step - a) / step;  // 0 at a point, 1 at an inner corner
      float reach = outer * inner / (inner + (outer - inner) * u);
      float r     = std::sqrt(dx * dx + dy * dy);
      float alpha = std::clamp(reach - r + 0.5f, 0.0f, 1.0f);
      texture->SetPixel(x, y, {1, 0.84f, 0.2f, alpha});
    }
  return engine::Sprite::CreateWhole(texture);
}

void ConfigureStarBurst(engine::ParticleSystem& ps) {
  ps.sprite            = MakeStarSprite();
  ps.playOnAwake       = false;
  ps.looping           = false;
  ps.rateOverTime      = 0;
  ps.maxParticles      = 600;
  ps.startLifetime     = {0.6f, 1.1f};
  ps.startSpeed        = {2.5f, 6.0f};
  ps.startSize         = {0.25f, 0.5f};
  ps.startRotation     = {0, 360};
  ps.angularVelocity   = {-270, 270};
  ps.startColor        = {Color{1, 0.95f, 0.55f, 1}, Color{1, 0.75f, 0.2f, 1}};
  ps.shape.type        = engine::EmitShape::Circle;
  ps.shape.radius      = 0.2f;
  ps.gravityModifier   = 0.6f;
  ps.sizeOverLifetime  = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
  ps.colorOverLifetime = engine::Gradient({}, {{0, 1}, {0.7f, 1}, {1, 0}});
}

engine::GameObject* MakeStarEmitterTemplate(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::Create("Stars", parent);
  object->SetActive(false);
  auto* ps = object->AddComponent<engine::ParticleSystem>();
  ConfigureStarBurst(*ps);
  ps->sortingOrder = 1000;  // over the scene's sprites
  return object;
}
