// Small value types shared by the UI widgets.
#pragma once
#include "engine/core/math.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

// Where something sits in a box: rows from the top, columns from the left.
enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 along x (from the left) and along y measured from the top, as layout groups use it.
inline float AlignmentFromLeft(Alignment a) { return float(int(a) % 3) * 0.5f; }
inline float AlignmentFromTop(Alignment a) { return float(int(a) / 3) * 0.5f; }

// Inner margins of a box, in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr float horizontal() const { return left + right; }
  constexpr float vertical() const { return top + bottom; }
};

inline float Component2(Vec2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
inline void  SetComponent2(Vec2& v, Axis axis, float value) { (axis == Axis::Horizontal ? v.x : v.y) = value; }

// A member that a copied component starts afresh (caches, press state, serial numbers):
// Instantiate copies components field by field, and these must not follow.
template <typename T>
struct NotCopied {
  T value{};
  NotCopied() = default;
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) { return *this; }
};

}  // namespace engine
