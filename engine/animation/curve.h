// A keyframed curve of one value over time: cubic Hermite between keys, each key with its own
// in and out slopes (value per second).
//
// Keys are kept sorted by time. A key's tangent mode says who owns its slopes:
//   Free      the slopes as given
//   Auto      recomputed on every edit: the slope through both neighbours (Catmull-Rom-like),
//             flat at the first and last key
//   Linear    recomputed on every edit: pointing straight at each neighbour
//   Constant  stepped: the key's value holds until the next key (infinite out slope)
// Outside the keys the curve clamps by default; Loop and PingPong repeat the keyed range.
// Components that take a curve default to Constant(0, 1, 1): the line at 1 from 0 to 1.
#pragma once
#include <utility>
#include <vector>

namespace engine {

enum class TangentMode { Free, Auto, Linear, Constant };
enum class WrapMode { Clamp, Loop, PingPong };

struct Keyframe {
  float       time       = 0;
  float       value      = 0;
  float       inTangent  = 0;  // slope arriving at the key
  float       outTangent = 0;  // slope leaving the key
  TangentMode mode       = TangentMode::Free;

  static Keyframe Free(float time, float value, float in, float out) { return {time, value, in, out, TangentMode::Free}; }
  static Keyframe Auto(float time, float value) { return {time, value, 0, 0, TangentMode::Auto}; }
  static Keyframe Linear(float time, float value) { return {time, value, 0, 0, TangentMode::Linear}; }
  static Keyframe Stepped(float time, float value) { return {time, value, 0, 0, TangentMode::Constant}; }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted; keys at an already used time are dropped

  // Slow in and out (flat slopes) from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // The flat line at value from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  // Steps: each (time, value) holds until the next one.
  static AnimationCurve Steps(const std::vector<std::pair<float, float>>& timesAndValues);

  // The value at time; 0 with no keys.
  float Evaluate(float time) const;

  // Inserts a key in time order and returns its index; -1 (nothing added) when a key already sits at that time.
  int  AddKey(const Keyframe& key);
  int  AddKey(float time, float value) { return AddKey(Keyframe::Auto(time, value)); }
  // Replaces key index (it may move in time); returns its new index, -1 when index or time is taken.
  int  MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void Clear() { keys_.clear(); }
  // Gives key index the smooth slope through its neighbours (flat at the ends) and keeps it Free.
  void SmoothTangents(int index);
  void SmoothAllTangents();
  void SetTangentMode(int index, TangentMode mode);

  const std::vector<Keyframe>& keys() const { return keys_; }
  int   length() const { return static_cast<int>(keys_.size()); }
  bool  empty() const { return keys_.empty(); }
  float firstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  WrapMode preWrapMode  = WrapMode::Clamp;  // before the first key
  WrapMode postWrapMode = WrapMode::Clamp;  // after the last key

 private:
  float SmoothSlope(int index) const;
  void  UpdateTangents();  // recomputes Auto and Linear keys and fixes Constant ones
  float WrapTime(float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
