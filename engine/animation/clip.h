// A keyframed animation: tracks of values on the animated object and its children, events at
// given times, a length and a loop flag. Clips are shared, read-only while they play, by any
// number of animators.
//
// A track is addressed by a path of child names separated by '/' ("" is the animated object
// itself) and a property:
//   position.x/y/z   local position (x/y go to a registered position target, e.g. a UI rectangle)
//   scale.x/y/z      local scale
//   rotation.x/y/z   local angles in degrees (z in the plane; x/y squash, as in a card flip)
//   color.r/g/b/a    the colour of the object's colour-bearing component (animation_targets.h)
//   active           the object's active flag, stepped (on at 0.5 and above)
//   sprite           stepped sprite keys, on the object's sprite-bearing component
//
// Built in code:
//   auto clip = std::make_shared<AnimationClip>("Coin");
//   clip->SetCurve("", AnimatedProperty::PositionX, AnimationCurve::EaseInOut(0, 0, 0.8f, 5));
//   clip->AddEvent(0.8f, "Arrived", 1);
//
// Or loaded from JSON (comments allowed), for clips written by hand:
//   {
//     "name": "CardFlip",                 // optional; default: the file's name
//     "length": 0.5,                      // optional; default: the last key or event
//     "loop": false,                      // optional
//     "tracks": [
//       {"path": "", "property": "scale.x", "keys": [[0, 1], [0.25, 0], [0.5, 1]]},
//       {"path": "Face", "property": "color.a", "tangents": "linear", "keys": [[0, 0], [0.5, 1]]},
//       {"path": "Face", "property": "position.y",
//        "keys": [{"t": 0, "v": 0, "out": 2}, {"t": 0.5, "v": 1, "in": 0}]},
//       {"path": "Face", "property": "active", "keys": [[0, false], [0.25, true]]},
//       {"path": "Face", "property": "sprite", "keys": [[0, "Cards/back"], [0.25, "Cards/front"]]}
//     ],
//     "events": [{"time": 0.25, "name": "Flipped"}, {"time": 0.5, "name": "Done", "arg": 3}]
//   }
// A key is [time, value] or {"t", "v", "in", "out", "mode"}. "tangents" (per track) and "mode"
// (per key) are "auto" (the default), "linear", "constant" or "free"; a key that gives "in" or
// "out" is free. Sprites are resource names. An event's "arg" is a string, an int (3) or a
// float (3.0). A file that does not parse, or is not such an object, is a warning naming it
// and no clip; a bad track, key or event is a warning naming the file, and is skipped.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/curve.h"

namespace engine {

class GameObject;
class Sprite;

enum class AnimatedProperty : std::uint8_t {
  PositionX, PositionY, PositionZ,
  ScaleX, ScaleY, ScaleZ,
  RotationX, RotationY, RotationZ,
  ColorR, ColorG, ColorB, ColorA,
  Active,
};

const char*                     PropertyName(AnimatedProperty property);  // "position.x", ...
std::optional<AnimatedProperty> ParseProperty(std::string_view name);    // none when unknown

struct CurveTrack {
  std::string      path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve   curve;
};

struct SpriteKey {
  float                   time = 0;
  std::shared_ptr<Sprite> sprite;
};

struct SpriteTrack {
  std::string            path;
  std::vector<SpriteKey> keys;  // sorted by time
  // The key at or before time (the first key before it).
  const std::shared_ptr<Sprite>* At(float time) const;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void               SetName(std::string name) { name_ = std::move(name); }
  // The set length, or the time of the last key or event when none was set.
  float length() const;
  void  SetLength(float seconds);  // below 0: from the keys again
  bool  loop = false;

  // Building; each Set replaces the track of the same path and property.
  void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
  void SetActiveKeys(const std::string& path, const std::vector<std::pair<float, bool>>& keys);
  void SetSpriteKeys(const std::string& path, std::vector<SpriteKey> keys);
  // Events are kept in time order (ties in the order added); times below 0 become 0, and
  // times after the length fire at the end.
  void AddEvent(float time, std::string name, AnimationEventArg arg = {});
  void ClearEvents() { events_.clear(); }

  const CurveTrack*                  FindCurve(const std::string& path, AnimatedProperty property) const;
  const std::vector<CurveTrack>&     curves() const { return curves_; }
  const std::vector<SpriteTrack>&    spriteTracks() const { return sprites_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Writes the pose at time onto root and its children once (players keep a ClipBinding).
  void SampleAnimation(GameObject& root, float time) const;

  // A clip from JSON text; source names it in warnings. Null (and a warning) when malformed.
  static std::shared_ptr<AnimationClip> FromJson(std::string_view text, const std::string& source);
  static std::shared_ptr<AnimationClip> LoadFile(const std::string& path);   // a JSON file
  static std::shared_ptr<AnimationClip> Load(const std::string& name);       // a cooked text asset

 private:
  std::string                 name_;
  float                       length_ = -1;  // below 0: from the keys
  std::vector<CurveTrack>     curves_;
  std::vector<SpriteTrack>    sprites_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
