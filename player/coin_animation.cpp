/*
 * Turns the three points into an animation clip at start and lets the clip drive the coin. An
 * event at the clip's end comes back through OnAnimationEvent to Die, which places the shared
 * emitter, fires it and destroys the coin. The points and duration must be set before Start, which
 * reads them once.
 */
#include "player/coin_animation.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Keyframe;

void CoinAnimation::Start() {
  auto through = [this](float a, float b, float c) {
    // The middle point is reached at half the time, wherever it lies: a flight of 2 seconds passes
    // it at 1.
    return AnimationCurve({Keyframe::Auto(0, a), Keyframe::Auto(duration * 0.5f, b), Keyframe::Auto(duration, c)});
  };
  auto clip = std::make_shared<engine::AnimationClip>("test");
  clip->SetCurve("", AnimatedProperty::PositionX, through(start.x, mid.x, end.x));
  clip->SetCurve("", AnimatedProperty::PositionY, through(start.y, mid.y, end.y));
  // The name must match the one OnAnimationEvent tests, or the coin would never land.
  clip->AddEvent(duration, "Die");

  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) animator = gameObject().AddComponent<engine::Animator>();
  animator->AddState("test", clip);
  animator->Play("test");
}

bool CoinAnimation::OnAnimationEvent(const std::string& name, const engine::AnimationEventArg&) {
  if (name != "Die") return false;
  Die();
  return true;
}

void CoinAnimation::Die() {
  if (ps) {
    // end is in the coin's parent frame; the burst goes where the coin is seen to land.
    engine::Vec2 landing = {end.x, end.y};
    if (engine::GameObject* parent = gameObject().parent()) landing = parent->transform().TransformPoint(landing);
    ps->transform().SetPosition({landing.x, landing.y, 0});
    ps->Emit(7);
  } else {
    engine::Log::Warning("Coin " + gameObject().name() + " has no star emitter for its landing");
  }
  engine::GameObject::Destroy(&gameObject());
}
