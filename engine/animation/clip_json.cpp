// AnimationClip from the JSON description documented in clip.h.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/animation/clip.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds a clip from a parsed document with two grades of failure. A document that is not an
// object, or a "tracks" or "events" that is not a list, gives no clip at all; a bad track, event
// or key is warned about and skipped while the rest is still read.
class ClipReader {
 public:
  explicit ClipReader(const std::string& source) : source_(source) {}

  void Warn(const std::string& where, const std::string& what) const {
    Log::Warning("Animation clip '" + source_ + "': " + (where.empty() ? "" : where + ": ") + what);
  }

  std::shared_ptr<AnimationClip> Read(const json& doc) {
    if (!doc.is_object()) {
      Warn("", "not a clip (the document must be an object)");
      return nullptr;
    }
    // The fallback name is the source without folder and extension: "clips/walk.json" gives
    // "walk".
    std::string name = std::filesystem::path(source_).stem().string();
    if (auto it = doc.find("name"); it != doc.end()) {
      if (it->is_string()) name = it->get<std::string>();
      else Warn("name", "not a string");
    }
    auto clip = std::make_shared<AnimationClip>(name);
    if (auto it = doc.find("length"); it != doc.end()) {
      // Zero is accepted as a length; a negative number gets the same warning as a wrong type and
      // leaves the length unset.
      if (it->is_number() && it->get<double>() >= 0) clip->SetLength(it->get<float>());
      else Warn("length", "not a number of seconds; taken from the keys");
    }
    if (auto it = doc.find("loop"); it != doc.end()) {
      if (it->is_boolean()) clip->loop = it->get<bool>();
      else Warn("loop", "not true or false");
    }
    if (!ReadList(doc, "tracks", [&](const json& t, const std::string& where) { ReadTrack(*clip, t, where); }))
      return nullptr;
    if (!ReadList(doc, "events", [&](const json& e, const std::string& where) { ReadEvent(*clip, e, where); }))
      return nullptr;
    return clip;
  }

 private:
  // A missing key counts as an empty list and succeeds, so a clip may have only tracks or only
  // events. Each element is passed on with a label such as "tracks[2]" for its warnings.
  template <typename Fn>
  bool ReadList(const json& doc, const char* key, Fn each) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_array()) {
      Warn(key, "not a list");
      return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) each((*it)[i], std::string(key) + "[" + std::to_string(i) + "]");
    return true;
  }

  // Leaves mode untouched on failure, which lets callers put their default in it first and keep
  // that after a bad value.
  static bool ParseMode(const json& j, TangentMode& mode) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "auto") mode = TangentMode::Auto;
    else if (s == "linear") mode = TangentMode::Linear;
    else if (s == "constant") mode = TangentMode::Constant;
    else if (s == "free") mode = TangentMode::Free;
    else return false;
    return true;
  }

  // The time and value of a key, [t, v] or {"t": .., "v": ..}; false when either is missing.
  static bool SplitKey(const json& key, const json*& time, const json*& value) {
    // The pointers refer into key, so they hold only as long as the document does. In the object
    // form both names are checked first, because operator[] on a const json must not be given a
    // missing key.
    if (key.is_array() && key.size() == 2) {
      time  = &key[0];
      value = &key[1];
    } else if (key.is_object() && key.contains("t") && key.contains("v")) {
      time  = &key["t"];
      value = &key["v"];
    } else {
      return false;
    }
    // Only the time is checked here; what the value may be depends on the track, so callers test
    // it themselves.
    return time->is_number();
  }

  void ReadTrack(AnimationClip& clip, const json& t, const std::string& where) {
    if (!t.is_object()) return Warn(where, "not an object; skipped");
    std::string path;
    if (auto it = t.find("path"); it != t.end()) {
      if (!it->is_string()) return Warn(where, "path is not a string; skipped");
      path = it->get<std::string>();
    }
    auto prop = t.find("property");
    if (prop == t.end() || !prop->is_string()) return Warn(where, "no property; skipped");
    const std::string property = prop->get<std::string>();
    // Names the track in later warnings: path "Arm" and property "sprite" in the first track give
    // "tracks[0] (Arm sprite)".
    const std::string here     = where + " (" + (path.empty() ? "" : path + " ") + property + ")";
    auto keys = t.find("keys");
    if (keys == t.end() || !keys->is_array() || keys->empty()) return Warn(here, "no keys; skipped");

    // Sprite keys hold names instead of numbers, so this track leaves before ParseProperty and
    // never becomes a curve.
    if (property == "sprite") return ReadSpriteTrack(clip, path, *keys, here);
    auto animated = ParseProperty(property);
    if (!animated) return Warn(here, "unknown property; skipped");

    TangentMode mode = TangentMode::Auto;
    if (auto it = t.find("tangents"); it != t.end() && !ParseMode(*it, mode))
      Warn(here, "tangents must be auto, linear, constant or free; auto is used");
    const bool active = *animated == AnimatedProperty::Active;
    // On/off has no values in between, so the track's "tangents" are overridden; an interpolated
    // curve from 0 to 1 would cross the 0.5 threshold in ClipBinding::Apply somewhere between the
    // keys.
    if (active) mode = TangentMode::Constant;

    AnimationCurve curve;
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const json& key = (*keys)[i];
      const std::string at = here + " key " + std::to_string(i);
      const json *time = nullptr, *value = nullptr;
      if (!SplitKey(key, time, value)) {
        Warn(at, "not [time, value]; skipped");
        continue;
      }
      Keyframe k;
      k.time = time->get<float>();
      k.mode = mode;
      // An active key may be true or false, stored as 1 or 0, or a plain number; for other
      // properties a boolean is refused.
      if (active && value->is_boolean()) k.value = value->get<bool>() ? 1.0f : 0.0f;
      else if (value->is_number()) k.value = value->get<float>();
      else {
        Warn(at, active ? "the value is not true or false; skipped" : "the value is not a number; skipped");
        continue;
      }
      // Per-key modes and tangents need the object form, and active tracks ignore them to stay
      // constant.
      if (key.is_object() && !active) {
        if (auto m = key.find("mode"); m != key.end() && !ParseMode(*m, k.mode)) Warn(at, "unknown mode; the track's is used");
        for (const char* side : {"in", "out"}) {
          auto s = key.find(side);
          if (s == key.end()) continue;
          if (!s->is_number()) {
            Warn(at, std::string(side) + " is not a number; ignored");
            continue;
          }
          // A numeric tangent on either side beats "mode": a key with "mode": "linear" and "in": 2
          // ends up Free with inTangent 2, and outTangent keeps its default.
          k.mode = TangentMode::Free;
          (side[0] == 'i' ? k.inTangent : k.outTangent) = s->get<float>();
        }
      }
      if (curve.AddKey(k) < 0) Warn(at, "a second key at the same time; skipped");
    }
    // If every key was refused the property gets no curve, so the clip leaves it alone.
    if (!curve.empty()) clip.SetCurve(path, *animated, std::move(curve));
  }

  void ReadSpriteTrack(AnimationClip& clip, const std::string& path, const json& keys, const std::string& here) {
    std::vector<SpriteKey> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string at = here + " key " + std::to_string(i);
      const json *time = nullptr, *value = nullptr;
      // The order matters: value is still null when SplitKey fails on the key's shape.
      if (!SplitKey(keys[i], time, value) || !value->is_string()) {
        Warn(at, "not [time, sprite name]; skipped");
        continue;
      }
      // Sprites are loaded while the clip is read, so playback never waits for one by name; a key
      // whose sprite fails to load is dropped and its neighbours stay.
      auto sprite = Resources::LoadSprite(value->get<std::string>());
      if (!sprite) {
        Warn(at, "sprite '" + value->get<std::string>() + "' not loaded; skipped");
        continue;
      }
      out.push_back({time->get<float>(), std::move(sprite)});
    }
    if (!out.empty()) clip.SetSpriteKeys(path, std::move(out));
  }

  void ReadEvent(AnimationClip& clip, const json& e, const std::string& where) {
    if (!e.is_object()) return Warn(where, "not an object; skipped");
    auto time = e.find("time");
    auto name = e.find("name");
    if (time == e.end() || !time->is_number()) return Warn(where, "no time; skipped");
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty())
      return Warn(where, "no name; skipped");
    AnimationEventArg arg;
    // The JSON spelling picks the type: 3 arrives as an int, 3.0 as a float. Without "arg" the
    // event keeps a default argument, while a null, boolean, list or object drops the whole event.
    if (auto a = e.find("arg"); a != e.end()) {
      if (a->is_string()) arg = a->get<std::string>();
      else if (a->is_number_integer()) arg = a->get<int>();
      else if (a->is_number_float()) arg = a->get<float>();
      else return Warn(where, "arg must be a string, an int or a float; skipped");
    }
    clip.AddEvent(time->get<float>(), name->get<std::string>(), std::move(arg));
  }

  std::string source_;
};

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, const std::string& source) {
  json doc;
  try {
    // The two literal arguments are no callback and exceptions on, which the catch below needs;
    // comments in the text are allowed.
    doc = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    Log::Warning("Animation clip '" + source + "': not valid JSON (" + e.what() + ")");
    return nullptr;
  }
  // An exception from here discards the clip along with any tracks already read.
  try {
    return ClipReader(source).Read(doc);
  } catch (const json::exception& e) {  // a number out of range and the like
    Log::Warning("Animation clip '" + source + "': " + e.what());
    return nullptr;
  }
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Animation clip '" + path + "': file not readable");
    return nullptr;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromJson(text, path);
}

// The resource name doubles as the source, so it labels the warnings and supplies the default clip
// name.
std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& name) {
  auto text = Resources::LoadText(name);  // a missing one is already a warning naming it
  if (!text) return nullptr;
  return FromJson(*text, name);
}

}  // namespace engine
