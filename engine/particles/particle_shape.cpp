/*
 * Turns a shape's settings into one random start position and unit direction, in the emitter's
 * frame. The type decides which settings count, and offset shifts the result in every case.
 */
#include "engine/particles/particle_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {
namespace {

Vec2 Unit(float degrees) {
  float r = degrees * kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

}  // namespace

ParticleShape::Start ParticleShape::Pick() const {
  switch (type) {
    case EmitShape::Point:
      return {offset, Unit(Random::Range(0.0f, 360.0f))};
    case EmitShape::Circle: {
      Vec2 dir = Unit(Random::Range(0.0f, std::clamp(arc, 0.0f, 360.0f)));
      // Uniform over the ring's area, not its radius: no crowding at the centre.
      float inner = radius * (1 - Clamp01(radiusThickness));
      // With radius 2 and thickness 0.5, inner is 1, so the square runs from 1 to 4; a random 0.5
      // gives 2.5 and r is about 1.58.
      float r     = std::sqrt(Lerp(inner * inner, radius * radius, Random::Value()));
      return {offset + dir * r, dir};
    }
    case EmitShape::Cone: {
      float half = std::fabs(spread) * 0.5f;
      Vec2  dir  = Unit(direction + Random::Range(-half, half));
      Vec2  side = Unit(direction + 90) * Random::Range(-std::fabs(radius), std::fabs(radius));
      return {offset + side, dir};
    }
  }
  return {offset, {0, 1}};
}

}  // namespace engine
