/*
 * Swings the ring's scale around baseScale as time accumulates: with the defaults, 0.3 s gives
 * 1.08 and 0.9 s gives 0.92.
 */
#include "games/pet-care/target_marker.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Tamagochi {

void TargetMarker::Update() {
  time_ += engine::Time::deltaTime();
  const float s = baseScale * (1 + amplitude * float(std::sin(2 * std::numbers::pi * time_ / period)));
  transform().SetLocalScale({s, s, 1});
}

}  // namespace Tamagochi
