/*
 * Assembles a switched-off object whose three children, two sprites and a particle system, are
 * driven by one animator with two clips. The clips reach the children by name, so the constants
 * below serve both as object names and as curve paths and must stay the same in both uses. Idle
 * keeps everything hidden. The trigger moves the animator to the match state and no transition
 * leads back, so the last frame of the match clip has to hide everything too.
 */
#include "games/memory/match_effect.h"

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_transition.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "games/memory/art.h"
#include "games/memory/card.h"

namespace FindPairs {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Keyframe;

constexpr const char* kGlow   = "Glow";
constexpr const char* kRing   = "Ring";
constexpr const char* kSparks = "Sparks";

// Each pair is a time in seconds and a value: {0.15f, 1} in the glow's alpha means fully opaque at
// 0.15 s.
AnimationCurve Smooth(std::vector<std::pair<float, float>> keys) {
  std::vector<Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back(Keyframe::Auto(t, v));
  return AnimationCurve(std::move(frames));
}

void Scale(engine::AnimationClip& clip, const char* path, const AnimationCurve& curve) {
  clip.SetCurve(path, AnimatedProperty::ScaleX, curve);
  clip.SetCurve(path, AnimatedProperty::ScaleY, curve);
}

// At rest: nothing shows.
std::shared_ptr<engine::AnimationClip> IdleClip() {
  auto clip = std::make_shared<engine::AnimationClip>(MatchEffect::kIdleState);
  clip->SetCurve(kGlow, AnimatedProperty::ColorA, AnimationCurve::Constant(0, 0, 0));
  clip->SetCurve(kRing, AnimatedProperty::ColorA, AnimationCurve::Constant(0, 0, 0));
  clip->SetActiveKeys(kSparks, {{0, false}});
  clip->loop = true;
  return clip;
}

// The glow swells and settles, the star ring pops out and fades, the sparkles fly.
std::shared_ptr<engine::AnimationClip> MatchClip() {
  auto clip = std::make_shared<engine::AnimationClip>(MatchEffect::kMatchState);
  // The ring's keys end at 0.8 s; the length is set so that the clip runs on until the glow has
  // faded.
  clip->SetLength(MatchEffect::kLength);
  clip->SetCurve(kGlow, AnimatedProperty::ColorA, Smooth({{0, 0}, {0.15f, 1}, {0.75f, 0.85f}, {MatchEffect::kLength, 0}}));
  Scale(*clip, kGlow, Smooth({{0, 0.8f}, {0.2f, 1.1f}, {0.45f, 1}, {MatchEffect::kLength, 1}}));
  clip->SetCurve(kRing, AnimatedProperty::ColorA, Smooth({{0, 1}, {0.35f, 1}, {0.8f, 0}}));
  Scale(*clip, kRing, Smooth({{0, 0.35f}, {0.45f, 1.25f}, {0.8f, 1.4f}}));
  clip->SetCurve(kRing, AnimatedProperty::RotationZ, AnimationCurve::Linear(0, 0, 0.8f, 40));
  // Switching the object on is what starts the bursts, so it must be off again at the end for the
  // next match to start them anew. The last sparkles appear at about 0.12 s and live at most 0.95
  // s, so they are gone near 1.07 s, before the cut at 1.3 s.
  clip->SetActiveKeys(kSparks, {{0, true}, {MatchEffect::kLength, false}});
  return clip;
}

void Sparks(GameObject* parent) {
  GameObject* object = GameObject::Create(kSparks, parent);
  // Off before the particle system is added: with playOnAwake set, an active object would burst as
  // soon as a card's copy came to life, without any match.
  object->SetActive(false);
  auto* ps              = object->AddComponent<engine::ParticleSystem>();
  ps->sprite            = Art("sparkle");
  ps->sortingOrder      = MatchEffect::kStarsOrder;
  ps->playOnAwake       = true;  // switched on by the match: one burst
  ps->looping           = false;
  ps->duration          = 1;
  ps->rateOverTime      = 0;
  ps->bursts            = {{0, 16, 1, 0.01f}, {0.12f, 10, 1, 0.01f}};
  ps->startLifetime     = {0.5f, 0.95f};
  ps->startSpeed        = {1.2f, 3.2f};
  ps->startSize         = {0.16f, 0.36f};
  ps->startRotation     = {0, 90};
  ps->angularVelocity   = {-120, 120};
  ps->startColor        = {engine::Color{1, 1, 1, 1}, engine::Color{1, 0.86f, 0.35f, 1}};
  ps->shape.type        = engine::EmitShape::Circle;
  ps->shape.radius      = 0.7f;
  ps->gravityModifier   = 0;
  ps->sizeOverLifetime  = AnimationCurve::Linear(0, 1, 1, 0.1f);
  ps->colorOverLifetime = engine::Gradient({}, {{0, 1}, {0.6f, 1}, {1, 0}});
  // The card stands turned half round when it matches: keep the sparkles out of its frame.
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->scalingMode     = engine::ScalingMode::Shape;
}

engine::SpriteRenderer* Picture(GameObject* parent, const char* name, const char* art, int order) {
  auto* renderer         = GameObject::Create(name, parent)->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = Art(art);
  renderer->sortingOrder = order;
  // Alpha starts at zero, so the picture stays hidden until a clip writes its ColorA.
  renderer->color        = {1, 1, 1, 0};
  return renderer;
}

}  // namespace

GameObject* MatchEffect::CreateTemplate(GameObject* parent) {
  GameObject* root = GameObject::Create("MatchEffect", parent);
  root->SetActive(false);
  Picture(root, kGlow, "glow", kGlowOrder);
  Picture(root, kRing, "ring", kStarsOrder);
  Sparks(root);

  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState(kIdleState, IdleClip()).loop = true;
  animator->AddState(kMatchState, MatchClip()).loop = false;
  animator->SetDefaultState(kIdleState);
  // After a match the animator rests on the last frame of this state, not in Idle. ToSelf lets the
  // trigger enter the state again from there; without it a second match would show nothing.
  animator->AddAnyStateTransition(kMatchState).WhenTrigger(Card::kActionTrigger).ToSelf();
  return root;
}

}  // namespace FindPairs
