// How a key's value moves on to the next key's value: in a straight line, held until the next
// key, or along a cubic bezier through (0, 0), (cx1, cy1), (cx2, cy2), (1, 1).
#pragma once

namespace engine {

struct KeyCurve {
  enum class Kind { Linear, Stepped, Bezier };

  Kind  kind = Kind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  // bezier control points; cx1 and cx2 lie in 0..1

  // Share of the change done at t, the share of the time from this key to the next (0..1).
  float Apply(float t) const;

  static KeyCurve Linear() { return {}; }
  static KeyCurve Stepped() { return {Kind::Stepped}; }
  static KeyCurve Bezier(float cx1, float cy1, float cx2, float cy2) { return {Kind::Bezier, cx1, cy1, cx2, cy2}; }
};

}  // namespace engine
