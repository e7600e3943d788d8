/*
 * Holds a clip's tracks and events and answers questions about them by time or path. The setters
 * replace a matching track or append a new one. Sprite keys are sorted on the way in because
 * SpriteTrack::At searches them by halves and length reads only the last key; events are inserted
 * in time order.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <array>

#include "engine/animation/clip_binding.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Indexed by the enum's numeric value, so the names must stay in the order of AnimatedProperty,
// and a new property needs its name at the same place.
constexpr std::array<const char*, 14> kPropertyNames = {
    "position.x", "position.y", "position.z", "scale.x", "scale.y", "scale.z", "rotation.x",
    "rotation.y", "rotation.z", "color.r",    "color.g",    "color.b",    "color.a",    "active"};

}  // namespace

const char* PropertyName(AnimatedProperty property) {
  auto i = static_cast<std::size_t>(property);
  return i < kPropertyNames.size() ? kPropertyNames[i] : "?";
}

std::optional<AnimatedProperty> ParseProperty(std::string_view name) {
  for (std::size_t i = 0; i < kPropertyNames.size(); ++i)
    if (name == kPropertyNames[i]) return static_cast<AnimatedProperty>(i);
  return std::nullopt;
}

const std::shared_ptr<Sprite>* SpriteTrack::At(float time) const {
  if (keys.empty()) return nullptr;
  // Finds the first key after time. With keys at 0, 1 and 2, time 1 stops at the key for 2, so the
  // one at 1 is returned; time -1 returns the first. The pointer refers into keys and lasts only
  // while they are unchanged.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const SpriteKey& k) { return t < k.time; });
  return next == keys.begin() ? &keys.front().sprite : &(next - 1)->sprite;
}

float AnimationClip::length() const {
  // A set length of 0 counts as set; only a negative value measures the tracks and events.
  if (length_ >= 0) return length_;
  float end = 0;
  for (auto& c : curves_) end = std::max(end, c.curve.lastTime());
  for (auto& s : sprites_)
    if (!s.keys.empty()) end = std::max(end, s.keys.back().time);
  for (auto& e : events_) end = std::max(end, e.time);
  return end;
}

void AnimationClip::SetLength(float seconds) { length_ = seconds < 0 ? -1 : seconds; }

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve) {
  for (auto& c : curves_)
    if (c.path == path && c.property == property) {
      c.curve = std::move(curve);
      return;
    }
  curves_.push_back({path, property, std::move(curve)});
}

void AnimationClip::SetActiveKeys(const std::string& path, const std::vector<std::pair<float, bool>>& keys) {
  std::vector<std::pair<float, float>> steps;
  steps.reserve(keys.size());
  // Curves hold floats, so on and off become 1 and 0, either side of the 0.5 threshold for active.
  for (auto [t, on] : keys) steps.emplace_back(t, on ? 1.0f : 0.0f);
  SetCurve(path, AnimatedProperty::Active, AnimationCurve::Steps(steps));
}

void AnimationClip::SetSpriteKeys(const std::string& path, std::vector<SpriteKey> keys) {
  // A stable sort keeps keys of equal time in the order given, so At picks the last of them.
  std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
  for (auto& s : sprites_)
    if (s.path == path) {
      s.keys = std::move(keys);
      return;
    }
  sprites_.push_back({path, std::move(keys)});
}

void AnimationClip::AddEvent(float time, std::string name, AnimationEventArg arg) {
  AnimationEvent e{std::max(0.0f, time), std::move(name), std::move(arg)};
  // Searching for the first later event puts a new one after those of equal time.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

const CurveTrack* AnimationClip::FindCurve(const std::string& path, AnimatedProperty property) const {
  for (auto& c : curves_)
    if (c.path == path && c.property == property) return &c;
  return nullptr;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  // The binding lives for this call only, so each call binds the paths anew.
  ClipBinding binding;
  binding.Bind(root, *this);
  binding.Apply(*this, time);
}

}  // namespace engine
