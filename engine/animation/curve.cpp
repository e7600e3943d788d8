/*
 * Builds, edits and evaluates keyframed curves. The keys sit in one vector sorted by time with no
 * time used twice; the constructor and AddKey set up that order, and the binary searches depend on
 * it. Changes to times, values or modes end in UpdateTangents, which rewrites the slopes a key's
 * mode owns. Evaluate therefore only reads: it wraps the time into the keyed range, finds the keys
 * on both sides and blends them with Hermite.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Slope(const Keyframe& a, const Keyframe& b) {
  float dt = b.time - a.time;
  return dt > 0 ? (b.value - a.value) / dt : 0;
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
  // Without this test an infinite slope times a zero weight would give NaN at the key itself.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;  // stepped
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  float s = (time - k0.time) / dt, s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Slopes are per second but s runs from 0 to 1, hence the factor dt. With flat slopes from (0,
  // 0) to (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// x mod m in [0, m).
float PositiveMod(float x, float m) {
  // fmod keeps the sign of x: -0.5 mod 2 comes out as -0.5 and is lifted to 1.5.
  float r = std::fmod(x, m);
  return r < 0 ? r + m : r;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // Stable, so among keys at the same time the one given first survives the loop below.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (const Keyframe& k : keys)
    if (keys_.empty() || keys_.back().time != k.time) keys_.push_back(k);
  UpdateTangents();
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Two keys at one time would lose the second and leave v0, so a single key carries the end
  // value.
  if (t1 == t0) return AnimationCurve({Keyframe::Free(t0, v1, 0, 0)});
  return AnimationCurve({Keyframe::Free(t0, v0, 0, 0), Keyframe::Free(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t1 == t0) return AnimationCurve({Keyframe::Free(t0, v1, 0, 0)});
  return AnimationCurve({Keyframe::Linear(t0, v0), Keyframe::Linear(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  if (t1 == t0) return AnimationCurve({Keyframe::Free(t0, value, 0, 0)});
  return AnimationCurve({Keyframe::Free(t0, value, 0, 0), Keyframe::Free(t1, value, 0, 0)});
}

AnimationCurve AnimationCurve::Steps(const std::vector<std::pair<float, float>>& timesAndValues) {
  std::vector<Keyframe> keys;
  keys.reserve(timesAndValues.size());
  for (auto [t, v] : timesAndValues) keys.push_back(Keyframe::Stepped(t, v));
  return AnimationCurve(std::move(keys));
}

float AnimationCurve::WrapTime(float time) const {
  float t0 = firstTime(), t1 = lastTime(), span = t1 - t0;
  // Keeps t1 itself at the end of the range; Loop would otherwise fold it back to t0.
  if (time >= t0 && time <= t1) return time;
  WrapMode mode = time < t0 ? preWrapMode : postWrapMode;
  if (span <= 0 || mode == WrapMode::Clamp) return std::clamp(time, t0, t1);
  if (mode == WrapMode::Loop) return t0 + PositiveMod(time - t0, span);
  // One period goes there and back. With keys from 0 to 2, time 3 gives p = 3, past the span, so
  // it reads 4 - 3 = 1.
  float p = PositiveMod(time - t0, 2 * span);
  return t0 + (p > span ? 2 * span - p : p);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
  time = WrapTime(time);
  // Finds the first key strictly after time, so a time exactly on a key starts that key's segment
  // and a stepped key shows its new value at once.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) return -1;
  int index = static_cast<int>(at - keys_.begin());
  keys_.insert(at, key);
  UpdateTangents();
  return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // Checked before the erase, so a refused move leaves the curve untouched and AddKey below finds
  // the time free.
  for (int i = 0; i < length(); ++i)
    if (i != index && keys_[i].time == key.time) return -1;
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
  UpdateTangents();
}

float AnimationCurve::SmoothSlope(int index) const {
  if (index <= 0 || index >= length() - 1) return 0;  // flat at the ends
  return Slope(keys_[index - 1], keys_[index + 1]);
}

void AnimationCurve::SmoothTangents(int index) {
  if (index < 0 || index >= length()) return;
  Keyframe& k  = keys_[index];
  // Other keys' slopes depend on times and values, not on this key's slopes, so no UpdateTangents
  // is needed.
  k.inTangent  = k.outTangent = SmoothSlope(index);
  k.mode       = TangentMode::Free;
}

void AnimationCurve::SmoothAllTangents() {
  for (int i = 0; i < length(); ++i) SmoothTangents(i);
}

void AnimationCurve::SetTangentMode(int index, TangentMode mode) {
  if (index < 0 || index >= length()) return;
  keys_[index].mode = mode;
  UpdateTangents();
}

void AnimationCurve::UpdateTangents() {
  const int n = length();
  for (int i = 0; i < n; ++i) {
    Keyframe& k = keys_[i];
    switch (k.mode) {
      case TangentMode::Free: break;
      case TangentMode::Auto: k.inTangent = k.outTangent = SmoothSlope(i); break;
      case TangentMode::Linear: {
        // An end key borrows the slope of its only segment for both sides, and a lone key gets 0.
        // For (0, 0), (1, 2), (3, 2) the middle key arrives with 2 and leaves with 0.
        float in  = i > 0 ? Slope(keys_[i - 1], k) : (i + 1 < n ? Slope(k, keys_[i + 1]) : 0);
        float out = i + 1 < n ? Slope(k, keys_[i + 1]) : in;
        k.inTangent  = in;
        k.outTangent = out;
        break;
      }
      case TangentMode::Constant: k.outTangent = kInfinity; break;  // the arriving slope stays as given
    }
  }
}

}  // namespace engine
