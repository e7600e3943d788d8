// Screen rectangles for a game's screens test (pixels, origin bottom-left): whether its parts
// stay in view and clear of each other at a screen size.
#pragma once
#include <algorithm>
#include <string>

#include "engine/core/math.h"

namespace screen_rects {

// The box around both; an empty a (no width) gives b.
inline engine::Rect Union(engine::Rect a, engine::Rect b) {
  if (a.w <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
inline bool Inside(engine::Rect inner, engine::Rect outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
inline bool Apart(engine::Rect a, engine::Rect b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}
inline std::string Str(engine::Rect r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
         std::to_string(r.h) + ")";
}

}  // namespace screen_rects
