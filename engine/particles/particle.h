// One live particle, in its system's simulation space.
#pragma once
#include "engine/core/math.h"

namespace engine {

struct Particle {
  Vec2  position;             // simulation space
  Vec2  velocity;             // simulation units a second
  float rotation        = 0;  // degrees, counter-clockwise
  float angularVelocity = 0;  // degrees a second
  float size            = 1;  // start size, simulation units
  Color color;                // start colour
  float age      = 0;         // seconds
  float lifetime = 1;         // seconds, above 0

  float normalizedAge() const { return age / lifetime; }  // 0 at birth, 1 at death
};

}  // namespace engine
