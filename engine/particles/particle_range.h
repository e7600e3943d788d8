// Start values picked per particle: a number between two bounds, a colour between two colours.
#pragma once
#include "engine/core/math.h"

namespace engine {

struct FloatRange {
  float min = 0, max = 0;

  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a range
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}

  float Pick() const;  // uniform between the bounds (either order), from engine::Random
};

struct ColorRange {
  Color a{1, 1, 1, 1}, b{1, 1, 1, 1};

  constexpr ColorRange() = default;
  constexpr ColorRange(Color c) : a(c), b(c) {}  // NOLINT: one colour reads as a range
  constexpr ColorRange(Color first, Color second) : a(first), b(second) {}

  Color Pick() const;  // a random point on the line between the two colours
};

}  // namespace engine
