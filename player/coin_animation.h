// A coin that flies along a smooth curve through three points and bursts into stars where it
// lands, then removes itself.
#pragma once
#include <string>

#include "engine/animation/animation_event.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"

class CoinAnimation : public engine::Component, public engine::AnimationEventReceiver {
  ENGINE_COMPONENT(CoinAnimation)
 public:
  engine::Vec3                           start, mid, end;  // local positions at 0, half and the whole flight
  float                                  duration = 1;     // seconds of the flight
  engine::Handle<engine::ParticleSystem> ps;               // bursts where the coin lands

  void Die();  // the landing burst of 7 stars, then the coin goes
  bool OnAnimationEvent(const std::string& name, const engine::AnimationEventArg& arg) override;

 protected:
  void Start() override;
};
