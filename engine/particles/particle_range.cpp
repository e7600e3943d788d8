/*
 * Picks random start values between two ends; equal ends return at once and leave the random
 * sequence untouched.
 */
#include "engine/particles/particle_range.h"

#include "engine/core/random.h"

namespace engine {

float FloatRange::Pick() const {
  if (min == max) return min;
  return min < max ? Random::Range(min, max) : Random::Range(max, min);
}

Color ColorRange::Pick() const {
  if (a == b) return a;
  return Color::Lerp(a, b, Random::Value());
}

}  // namespace engine
