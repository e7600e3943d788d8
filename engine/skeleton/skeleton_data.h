// A skeletal figure as loaded from its JSON file: bones, slots with their sprite attachments,
// and named animations. Shared, never changed after loading; Skeleton (skeleton.h) is one posed
// instance of it and AnimationState (animation_state.h) plays its animations.
//
// Coordinates: figure pixels, y up, angles in degrees counter-clockwise. A bone's matrix is its
// parent's times translate(x, y) * rotate(rotation) * scale(scaleX, scaleY); bones with no parent
// sit in the figure's own space (the renderer places it in the world, 100 pixels a unit).
//
// The format, written by hand (every field but the names may be left out):
//
//   { "images": "Trains/Varrow",          // folder of the pictures; default: the file's folder
//     "bones": [                          // any order; a parent is named, never numbered
//       { "name": "root" },
//       { "name": "body", "parent": "root", "x": 0, "y": 50, "rotation": 0,
//         "scaleX": 1, "scaleY": 1, "length": 120 } ],
//     "slots": [                          // drawing order: the first is drawn first (below)
//       { "name": "eyes", "bone": "body", "attachment": "open", "color": "#ffffff",
//         "attachments": {                // the pictures this slot can show
//           "open":   { "image": "eyes_open", "x": 40, "y": 60, "rotation": 0,
//                       "scaleX": 1, "scaleY": 1, "pivot": [0.5, 0.5] },
//           "closed": { "image": "eyes_closed", "x": 40, "y": 60 } } } ],
//     "animations": {
//       "blink": {
//         "duration": 3,                  // default: the time of its last key or event
//         "bones": { "body": {
//           "translate": [ { "time": 0, "x": 0, "y": 0, "curve": [0.4, 0, 0.6, 1] },
//                          { "time": 0.5, "x": 0, "y": 4 } ],
//           "rotate":    [ { "time": 0, "angle": 0, "curve": "stepped" } ],
//           "scale":     [ { "time": 0, "x": 1, "y": 1, "curve": "linear" } ] } },
//         "slots": { "eyes": {
//           "attachment": [ { "time": 2.8, "name": "closed" }, { "time": 2.9, "name": "open" } ],
//           "color":      [ { "time": 0, "color": "#ffffffff" } ] } },
//         "events": [ { "time": 1, "name": "blinked", "int": 1, "float": 0.5, "string": "hi" } ] } } }
//
// Comments (// and /* */) are allowed. An attachment's image defaults to its own name. A slot
// starts with its "attachment", or its only attachment when it names none; null: empty.
// Colours are "#rrggbb" or "#rrggbbaa". Keys go in rising time. A key's curve shapes the way
// to the next key: "linear" (default), "stepped" (held), or a bezier [cx1, cy1, cx2, cy2].
// Translate keys add to the bone's setup position, rotate keys add degrees to its setup
// rotation, scale keys multiply its setup scale; attachment and colour keys replace the slot's.
// Before its first key a timeline writes nothing (the setup pose, or a lower track, shows).
//
// Faults (an unknown bone or parent, a cycle of parents, a bad number, a key out of order) are
// warnings naming the file and the thing, and the figure loads without the bad part. A file that
// does not parse, or has no usable bone, is a warning and a null figure.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/key_curve.h"

namespace engine {

class Sprite;

struct BoneData {
  std::string name;
  int         parent = -1;  // index of the parent, always lower than this bone's; -1: none
  float       x = 0, y = 0;
  float       rotation = 0;
  float       scaleX = 1, scaleY = 1;
  float       length = 0;  // the bone's reach along its x axis, for tools; draws nothing
};

struct AttachmentData {
  std::string             name;
  std::string             image;   // name under the figure's image folder
  std::shared_ptr<Sprite> sprite;  // null when the picture is missing: the slot shows nothing
  float                   x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // in the bone's space
  Vec2                    pivot{0.5f, 0.5f};  // point of the picture put at (x, y), 0..1 from its bottom-left
  Affine2                 local;              // x, y, rotation and scale as one matrix
};

struct SlotData {
  std::string                 name;
  int                         bone = 0;
  Color                       color;
  int                         attachment = -1;  // the setup picture, index in attachments; -1: none
  std::vector<AttachmentData> attachments;

  int FindAttachment(std::string_view name) const;  // index or -1
};

struct EventKey {
  float       time = 0;
  std::string name;
  int         intValue   = 0;
  float       floatValue = 0;
  std::string stringValue;
};

enum class BoneProperty { Translate, Rotate, Scale };

struct BoneKey {
  float    time = 0;
  float    x = 0, y = 0;  // a rotate key keeps its angle in x
  KeyCurve curve;
};

struct BoneTimeline {
  int                  bone = 0;
  BoneProperty         property = BoneProperty::Translate;
  std::vector<BoneKey> keys;  // at least one, in rising time
};

struct AttachmentKey {
  float time       = 0;
  int   attachment = -1;  // index in the slot's attachments; -1: none
};

struct AttachmentTimeline {
  int                        slot = 0;
  std::vector<AttachmentKey> keys;
};

struct ColorKey {
  float    time = 0;
  Color    color;
  KeyCurve curve;
};

struct ColorTimeline {
  int                   slot = 0;
  std::vector<ColorKey> keys;
};

struct AnimationData {
  std::string                     name;
  float                           duration = 0;  // seconds of one pass
  std::vector<BoneTimeline>       bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<ColorTimeline>      colors;
  std::vector<EventKey>           events;  // in rising time
};

class SkeletonData {
 public:
  // Loads the JSON text `name` through Resources; pictures come from imageFolder when given,
  // else from the file's "images" folder, else from the file's own folder.
  static std::shared_ptr<const SkeletonData> Load(const std::string& name, const std::string& imageFolder = {});
  // From a JSON text; source names it in warnings. Pictures as for Load, with no file folder.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json, const std::string& source,
                                                   const std::string& imageFolder = {});

  const std::string&                source() const { return source_; }
  const std::vector<BoneData>&      bones() const { return bones_; }  // parents before children
  const std::vector<SlotData>&      slots() const { return slots_; }  // in drawing order
  const std::vector<AnimationData>& animations() const { return animations_; }

  int                  FindBone(std::string_view name) const;  // index or -1
  int                  FindSlot(std::string_view name) const;  // index or -1
  const AnimationData* FindAnimation(std::string_view name) const;

 private:
  friend class SkeletonParser;

  std::string                source_;
  std::vector<BoneData>      bones_;
  std::vector<SlotData>      slots_;
  std::vector<AnimationData> animations_;
};

}  // namespace engine
