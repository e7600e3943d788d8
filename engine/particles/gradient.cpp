/*
 * Holds colour keys and alpha keys in two separate lists and blends the two neighbours of a given
 * time in each. SetKeys clamps and sorts the keys, and Evaluate relies on that order.
 */
#include "engine/particles/gradient.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The pair of keys around t and how far t is between them.
template <typename Key>
float Locate(const std::vector<Key>& keys, float t, std::size_t& lo) {
  // Needs at least one key. A result above 0 means that keys[lo + 1] exists. With keys at 0, 0.5
  // and 1, a t of 0.75 gives lo 1 and 0.5.
  if (t <= keys.front().time) {
    lo = 0;
    return 0;
  }
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // At a time shared by two keys the later one is taken, which makes a hard step.
    if (t < keys[i].time) {
      lo        = i - 1;
      float len = keys[i].time - keys[lo].time;
      return len > 0 ? (t - keys[lo].time) / len : 1;
    }
  }
  lo = keys.size() - 1;
  return 0;
}

template <typename Key>
void Prepare(std::vector<Key>& keys) {
  // Clamping comes before sorting because it can create equal times; the stable sort keeps those
  // in the order given.
  for (Key& k : keys) k.time = Clamp01(k.time);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(Color from, Color to) {
  return Gradient({{0, from}, {1, to}}, {{0, from.a}, {1, to.a}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colors_ = std::move(colorKeys);
  alphas_ = std::move(alphaKeys);
  Prepare(colors_);
  Prepare(alphas_);
}

Color Gradient::Evaluate(float t) const {
  t = Clamp01(t);
  Color out = Color::White();
  if (!colors_.empty()) {
    std::size_t i = 0;
    float       f = Locate(colors_, t, i);
    Color       c = f > 0 ? Color::Lerp(colors_[i].color, colors_[i + 1].color, f) : colors_[i].color;
    // Opaque unless alpha keys below say otherwise.
    out           = {c.r, c.g, c.b, 1};
  }
  if (!alphas_.empty()) {
    std::size_t i = 0;
    float       f = Locate(alphas_, t, i);
    out.a         = f > 0 ? Lerp(alphas_[i].alpha, alphas_[i + 1].alpha, f) : alphas_[i].alpha;
  }
  return out;
}

}  // namespace engine
