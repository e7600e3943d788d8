#include "engine/skeleton/key_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One coordinate of the cubic through 0, p1, p2, 1 at parameter s.
float Cubic(float p1, float p2, float s) {
  float u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float CubicSlope(float p1, float p2, float s) {
  float u = 1 - s;
  return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float KeyCurve::Apply(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (kind) {
    case Kind::Linear: return t;
    case Kind::Stepped: return t >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier: break;
  }
  // x(s) rises monotonically when both control x lie in 0..1: Newton from s = t, and halving
  // where the slope is too flat for Newton to be trusted.
  float s = t;
  for (int i = 0; i < 6; ++i) {
    float err = Cubic(cx1, cx2, s) - t;
    if (std::fabs(err) < 1e-6f) return Cubic(cy1, cy2, s);
    float slope = CubicSlope(cx1, cx2, s);
    if (std::fabs(slope) < 1e-4f) break;
    s = std::clamp(s - err / slope, 0.0f, 1.0f);
  }
  float lo = 0, hi = 1;
  s = t;
  for (int i = 0; i < 30; ++i) {
    float x = Cubic(cx1, cx2, s);
    if (std::fabs(x - t) < 1e-6f) break;
    (x < t ? lo : hi) = s;
    s = 0.5f * (lo + hi);
  }
  return Cubic(cy1, cy2, s);
}

}  // namespace engine
