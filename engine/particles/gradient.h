// Colour along 0..1 from colour keys and alpha keys, each interpolated linearly and held flat
// before the first key and after the last. No colour keys reads as white, no alpha keys as 1.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct GradientColorKey {
  float time = 0;  // 0..1
  Color color;     // its alpha is ignored: alpha has keys of its own
};

struct GradientAlphaKey {
  float time  = 0;  // 0..1
  float alpha = 1;
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  // From one colour to another, alpha included.
  static Gradient Between(Color from, Color to);

  // Keys are sorted by time and their times clamped to 0..1.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  Color Evaluate(float t) const;  // t clamped to 0..1
  bool  empty() const { return colors_.empty() && alphas_.empty(); }

  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
};

}  // namespace engine
