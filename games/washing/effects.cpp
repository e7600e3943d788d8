// The particle effects: each tool's at the finger, each stage's on the train, and the sparkle
// of the clean train. They live in the world (world units) and a canvas graphic draws them
// between the canvas's layers (level/overlay_particles.h).
#include <string>
#include <utility>

#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "games/washing/scene_parts.h"
#include "level/overlay_particles.h"

namespace Washing::SceneParts {

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::EmitShape;
using engine::GameObject;
using engine::Gradient;

const Gradient kFadeOut({}, {{0, 1}, {0.7f, 1}, {1, 0}});
const Gradient kFadeInOut({}, {{0, 0}, {0.15f, 1}, {0.75f, 1}, {1, 0}});
const Color    kWater{0.85f, 0.95f, 1, 1};

// A switched-off emitter at a world point, playing from the moment it is shown.
OverlayParticleSystem* Emitter(const std::string& name, GameObject& root, engine::Vec2 at, const char* art) {
  GameObject* object = GameObject::Create(name, &root);
  object->transform().SetLocalPosition({at.x, at.y, 0});
  object->SetActive(false);
  auto* ps            = object->AddComponent<OverlayParticleSystem>();
  ps->sprite          = engine::Resources::LoadSprite(kArt + art);
  ps->playOnAwake     = true;
  ps->looping         = true;
  ps->duration        = 1;
  ps->simulationSpace = engine::SimulationSpace::World;  // what flew off stays where it fell
  ps->scalingMode     = engine::ScalingMode::Shape;
  ps->gravityModifier = 0;
  return ps;
}

OverlayParticleSystem* Spray(const std::string& name, GameObject& root, float direction) {
  auto* ps            = Emitter(name, root, {}, "drop");
  ps->rateOverTime    = 70;
  ps->startLifetime   = {0.35f, 0.55f};
  ps->startSpeed      = {4.5f, 6.5f};
  ps->startSize       = {0.12f, 0.22f};
  ps->startColor      = {Color::White(), kWater};
  ps->shape.type      = EmitShape::Cone;
  ps->shape.direction = direction;
  ps->shape.spread    = 22;
  ps->gravityModifier = 0.6f;
  ps->colorOverLifetime = kFadeOut;
  return ps;
}

// Drops running down the train from its roof line.
OverlayParticleSystem* Drips(const std::string& name, GameObject& root) {
  const engine::Vec2 top = World({kTrainCentre.x, kTrainCentre.y + kTrainSize.y * 0.28f});
  auto* ps              = Emitter(name, root, top, "drop");
  ps->rateOverTime      = 30;
  ps->startLifetime     = {0.9f, 1.4f};
  ps->startSpeed        = {0.3f, 1.2f};
  ps->startSize         = {0.14f, 0.24f};
  ps->startColor        = {Color::White(), kWater};
  ps->shape.type        = EmitShape::Cone;
  ps->shape.direction   = -90;
  ps->shape.spread      = 8;
  ps->shape.radius      = kTrainSize.x * 0.45f / kUnitsPerWorld;
  ps->gravityModifier   = 0.3f;
  ps->colorOverLifetime = kFadeOut;
  return ps;
}

// Particles popping up anywhere inside an ellipse of that size (world units).
OverlayParticleSystem* Patch(const std::string& name, GameObject& root, engine::Vec2 at, engine::Vec2 size,
                             const char* art) {
  auto* ps                  = Emitter(name, root, at, art);
  ps->shape.type            = EmitShape::Circle;
  ps->shape.radius          = 1;
  ps->shape.radiusThickness = 1;
  ps->transform().SetLocalScale({size.x / 2, size.y / 2, 1});
  ps->colorOverLifetime = kFadeInOut;
  return ps;
}

}  // namespace

GameObject* ToolEffect(int k, GameObject& root) {
  const std::string name = "ToolEffect" + std::to_string(k);
  OverlayParticleSystem* ps = nullptr;
  switch (k) {
    case 0:
    case 3: ps = Spray(name, root, 140); break;  // the hose's nozzle points up and to the left
    case 1:
      ps = Patch(name, root, {}, {0.8f, 0.8f}, "bubble");
      ps->rateOverTime     = 20;
      ps->startLifetime    = {0.8f, 1.4f};
      ps->startSpeed       = {0.3f, 0.9f};
      ps->startSize        = {0.15f, 0.42f};
      ps->sizeOverLifetime = Smooth({{0, 0.4f}, {0.3f, 1}, {1, 1.1f}});
      break;
    case 2:
      ps = Patch(name, root, {0, -0.1f}, {1, 0.4f}, "fleck");
      ps->rateOverTime    = 24;
      ps->startLifetime   = {0.4f, 0.7f};
      ps->startSpeed      = {1.2f, 2.4f};
      ps->startSize       = {0.08f, 0.15f};
      ps->startRotation   = {0, 360};
      ps->gravityModifier = 0.5f;
      break;
    case 4:
      ps = Emitter(name, root, {}, "sparkle");
      ps->rateOverTime      = 45;
      ps->startLifetime     = {0.3f, 0.5f};
      ps->startSpeed        = {2, 3.2f};
      ps->startSize         = {0.08f, 0.18f};
      ps->startColor        = {Color::White(), Color{1, 0.75f, 0.9f, 1}};
      ps->shape.type        = EmitShape::Cone;
      ps->shape.direction   = 180;  // the bottle's nozzle points left
      ps->shape.spread      = 30;
      ps->colorOverLifetime = kFadeOut;
      break;
    default:
      ps = Patch(name, root, {}, {0.9f, 0.9f}, "sparkle");
      ps->rateOverTime     = 16;
      ps->startLifetime    = {0.4f, 0.7f};
      ps->startSpeed       = {0.2f, 0.6f};
      ps->startSize        = {0.15f, 0.32f};
      ps->angularVelocity  = {-180, 180};
      ps->sizeOverLifetime = Smooth({{0, 0}, {0.4f, 1}, {1, 0}});
      break;
  }
  return &ps->gameObject();
}

GameObject* StageEffect(int k, GameObject& root) {
  const std::string name = "StageEffect" + std::to_string(k);
  const engine::Vec2 train = World(kTrainCentre);
  OverlayParticleSystem* ps = nullptr;
  switch (k) {
    case 0:
    case 3: ps = Drips(name, root); break;
    case 1:  // foam heaps up on the boiler and the cab
      ps = Patch(name, root, {train.x + 0.3f, train.y + 0.5f}, {5.4f, 2.4f}, "bubble");
      ps->rateOverTime     = 16;
      ps->startLifetime    = {2.5f, 3.5f};
      ps->startSpeed       = {0.05f, 0.2f};
      ps->startSize        = {0.25f, 0.55f};
      ps->sizeOverLifetime = Smooth({{0, 0.3f}, {0.3f, 1}, {1, 0.9f}});
      break;
    case 4:  // a gleam drifting over the front
      ps = Patch(name, root, {train.x + 1.9f, train.y + 0.2f}, {3, 2.8f}, "sparkle");
      ps->rateOverTime     = 10;
      ps->startLifetime    = {0.8f, 1.4f};
      ps->startSpeed       = {0.1f, 0.3f};
      ps->startSize        = {0.15f, 0.3f};
      ps->sizeOverLifetime = Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
      break;
    case 5:  // twinkles all over as the film comes off
      ps = Patch(name, root, train, {6.8f, 3.8f}, "sparkle");
      ps->rateOverTime     = 8;
      ps->startLifetime    = {0.6f, 1};
      ps->startSpeed       = 0;
      ps->startSize        = {0.2f, 0.4f};
      ps->angularVelocity  = {-90, 90};
      ps->sizeOverLifetime = Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
      break;
    default: return nullptr;  // the brush's work shows in its own flying dirt
  }
  return &ps->gameObject();
}

GameObject* Shine(GameObject& root) {
  const engine::Vec2 train = World(kTrainCentre);
  auto* ps = Patch("Shine", root, train, {7, 4}, "glint");
  ps->duration         = 1.5f;
  ps->rateOverTime     = 6;
  ps->bursts           = {{0, 14, 1, 0.01f}, {0.35f, 8, 1, 0.01f}};
  ps->startLifetime    = {0.7f, 1.2f};
  ps->startSpeed       = {0, 0.2f};
  ps->startSize        = {0.35f, 0.75f};
  ps->startRotation    = {0, 45};
  ps->angularVelocity  = {-60, 60};
  ps->sizeOverLifetime = Smooth({{0, 0}, {0.35f, 1}, {1, 0}});
  return &ps->gameObject();
}

}  // namespace Washing::SceneParts
