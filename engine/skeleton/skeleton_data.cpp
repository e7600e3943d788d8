/*
 * Turns the JSON text of a skeletal figure into a SkeletonData and answers lookups by name. Load
 * and Parse create an empty SkeletonData, set its source name and pass it to a SkeletonParser,
 * whose Run fills it in place. Run goes through bones, then slots, then animations, because slots
 * store bone indices and animations store both bone and slot indices, found in the lists already
 * filled. A bad part costs a warning and usually just itself; only text that does not parse, a
 * root that is not an object, or no usable bone makes the result null.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

using json = nlohmann::json;

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Value 0 to 15 of a hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes out only once every digit has proved good, so a caller's default colour survives a bad
// text. "#ff8000" gives 1, about 0.502 and 0, with alpha left at 1.
bool ParseHexColor(const std::string& text, Color& out) {
  // The length is tested first, so an empty text never reaches text[0].
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float v[4] = {1, 1, 1, 1};
  // Two digits a channel after the '#'. Seven characters run i over 0 to 2, nine run it to 3, so
  // the second digit read is at most text[8].
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    v[i] = float(hi * 16 + lo) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Everything before the last slash, so "a/b/c.json" gives "a/b"; empty when there is no slash.
std::string FolderOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// A short picture of a bad value for a warning.
std::string Shown(const json& value) {
  std::string s = value.dump();
  // 37 characters and three dots make 40, so a cut value is never longer than the longest uncut
  // one.
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

}  // namespace

// A plain search in list order. The -1 for "not found" is the same value that slots and keys use
// for "shows nothing", so callers must test it before storing it if they want to tell the two
// apart.
int SlotData::FindAttachment(std::string_view wanted) const {
  for (std::size_t i = 0; i < attachments.size(); ++i)
    if (attachments[i].name == wanted) return int(i);
  return -1;
}

// The parser also calls this, once the bone list is final, so the indices it stores in slots and
// timelines stay right.
int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return int(i);
  return -1;
}

// The pointer leads into this object's own list, so it is good only while the SkeletonData is kept
// alive.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const AnimationData& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

// Reads one file into a SkeletonData, warning about (and leaving out) whatever is bad.
class SkeletonParser {
 public:
  // Pictures come from imageFolder, else the file's "images" folder, else fileFolder.
  SkeletonParser(SkeletonData& data, std::string imageFolder, std::string fileFolder)
      : data_(data), imageFolder_(std::move(imageFolder)), fileFolder_(std::move(fileFolder)) {}

  // False means the figure is unusable and the caller must drop the partly filled data. Bad slots
  // or animations lists still give true, since a figure with bones alone can be posed.
  bool Run(std::string_view text) {
    json root;
    try {
      // The null is an unused parser callback and the true turns exceptions on, which the catch
      // below relies on.
      root = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {  // parse errors, and numbers too big for a double
      Warn(std::string("is not valid JSON: ") + e.what());
      return false;
    }
    if (!root.is_object()) {
      Warn("is not a JSON object");
      return false;
    }
    CheckFields(root, {"images", "bones", "slots", "animations"}, "the file");
    if (auto it = root.find("images"); it != root.end()) {
      // A folder given by the caller wins over the file's own, but a value that is not a text is
      // warned about either way.
      if (!it->is_string()) Warn("images is not a folder name: " + Shown(*it));
      else if (imageFolder_.empty()) imageFolder_ = it->get<std::string>();
    }
    // Must come before ReadSlots, which loads the pictures from imageFolder_. It can still be
    // empty here, and then image names are used with no folder in front.
    if (imageFolder_.empty()) imageFolder_ = fileFolder_;
    auto bones = root.find("bones");
    if (bones == root.end() || !bones->is_array()) {
      Warn("has no bones list");
      return false;
    }
    ReadBones(*bones);
    // Tested after ReadBones rather than on the JSON list, since a list full of entries can still
    // lose all of them to bad names or parents.
    if (data_.bones_.empty()) {
      Warn("has no usable bone");
      return false;
    }
    if (auto it = root.find("slots"); it != root.end()) {
      if (it->is_array()) ReadSlots(*it);
      else Warn("slots is not a list");
    }
    if (auto it = root.find("animations"); it != root.end()) {
      if (it->is_object()) ReadAnimations(*it);
      else Warn("animations is not an object of named animations");
    }
    return true;
  }

 private:
  // The text follows the source name directly, so messages handed in start in mid-sentence, as in
  // "has no bones list". source_ must be set before Run for the name to show.
  void Warn(const std::string& what) const { Log::Warning("Skeleton " + data_.source_ + ": " + what); }

  // Warns about misspelt or misplaced fields and changes nothing else: the object is still read. A
  // field added to the format has to be added to the matching list of known names too.
  void CheckFields(const json& obj, std::initializer_list<const char*> known, const std::string& owner) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool found = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
      if (!found) Warn(owner + " has an unknown field " + Quote(it.key()) + "; ignored");
    }
  }

  // A number field: when absent, out is left as it is; false (and a warning) when it is not a
  // finite number.
  bool Number(const json& obj, const char* key, float& out, const std::string& owner, const char* fallback) const {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_number()) {
      // Checked as a double before narrowing: 1e39 is a fine double but beyond the largest float,
      // so it is refused here instead of being cast.
      double v = it->get<double>();
      if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
        out = float(v);
        return true;
      }
    }
    Warn(owner + " " + key + " is not a number: " + Shown(*it) + "; " + fallback);
    return false;
  }

  // Same contract as Number: an absent field is a success that leaves out alone, so a caller that
  // needs the text must also test for an empty one, as ReadSlots does for the bone.
  bool Text(const json& obj, const char* key, std::string& out, const std::string& owner, const char* fallback) const {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_string()) {
      out = it->get<std::string>();
      return true;
    }
    Warn(owner + " " + key + " is not a text: " + Shown(*it) + "; " + fallback);
    return false;
  }

  // An absent field counts as success here too. On a bad one out keeps its former value, because
  // ParseHexColor writes only when it succeeds.
  bool ColorField(const json& obj, const char* key, Color& out, const std::string& owner, const char* fallback) const {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_string() && ParseHexColor(it->get<std::string>(), out)) return true;
    Warn(owner + " " + key + " is not a colour (#rrggbb or #rrggbbaa): " + Shown(*it) + "; " + fallback);
    return false;
  }

  // ---- bones ---------------------------------------------------------------------------

  void ReadBones(const json& list) {
    // A bone still in the file's order. Its parent here is an index into raw, and is turned into a
    // final index only when the bone is placed.
    struct Raw {
      BoneData    bone;
      std::string parentName;
      int         parent = -1;
    };
    std::vector<Raw>                     raw;
    std::unordered_map<std::string, int> byName;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& item = list[i];
      std::string where = "bone #" + std::to_string(i);
      if (!item.is_object()) {
        Warn(where + " is not an object; skipped");
        continue;
      }
      auto name = item.find("name");
      if (name == item.end() || !name->is_string() || name->get<std::string>().empty()) {
        Warn(where + " has no name; skipped");
        continue;
      }
      Raw r;
      r.bone.name = name->get<std::string>();
      std::string owner = "bone " + Quote(r.bone.name);
      // Only accepted entries are in byName, so a name whose first entry was skipped is still free
      // for a later one.
      if (byName.count(r.bone.name)) {
        Warn(owner + " is named twice; the second is skipped");
        continue;
      }
      CheckFields(item, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}, owner);
      // A missing or null parent leaves parentName empty, which marks a root; an empty text has
      // the same effect.
      if (auto p = item.find("parent"); p != item.end() && !p->is_null()) {
        if (!p->is_string()) {
          Warn(owner + " parent is not a bone name: " + Shown(*p) + "; skipped");
          continue;
        }
        r.parentName = p->get<std::string>();
      }
      const char* kept = "the default is kept";
      // The results are ignored on purpose: a bad number costs only that field, and the bone stays
      // with its default.
      Number(item, "x", r.bone.x, owner, kept);
      Number(item, "y", r.bone.y, owner, kept);
      Number(item, "rotation", r.bone.rotation, owner, kept);
      Number(item, "scaleX", r.bone.scaleX, owner, kept);
      Number(item, "scaleY", r.bone.scaleY, owner, kept);
      Number(item, "length", r.bone.length, owner, kept);
      // Has to come before the push, while raw.size() is still the index this bone is about to
      // get, and before r is moved from.
      byName[r.bone.name] = int(raw.size());
      raw.push_back(std::move(r));
    }

    // Resolve parents, then drop bones under an unknown parent or in a cycle (and their children).
    enum State { Unseen, OnPath, Good, Bad };
    std::vector<State> state(raw.size(), Unseen);
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i].parentName.empty()) continue;
      auto it = byName.find(raw[i].parentName);
      if (it == byName.end()) {
        Warn("bone " + Quote(raw[i].bone.name) + " has an unknown parent " + Quote(raw[i].parentName) + "; skipped");
        state[i] = Bad;
      } else {
        raw[i].parent = it->second;
      }
    }
    std::vector<int> path;
    // Climbs from each bone towards its root until the verdict is known, then hands that verdict
    // to the whole path. A settled bone stops later climbs, so each bone joins a path only once.
    for (std::size_t start = 0; start < raw.size(); ++start) {
      path.clear();
      int   j   = int(start);
      State end = Good;
      while (true) {
        if (state[j] == Good || state[j] == Bad) {
          end = state[j];
          break;
        }
        // Meeting a bone of this same climb again means a cycle. With a under b, b under c and c
        // under b, the path is a, b, c when b comes up again: the cycle is the part from b on,
        // reported as 'b' -> 'c' -> 'b'. A bone that is its own parent is caught the same way.
        if (state[j] == OnPath) {
          auto        first = std::find(path.begin(), path.end(), j);
          std::string names;
          for (auto k = first; k != path.end(); ++k) names += Quote(raw[*k].bone.name) + " -> ";
          Warn("bones " + names + Quote(raw[j].bone.name) + " are each other's parents; skipped");
          // Marks just the cycle itself. Bones that merely lead into it, like a above, are left
          // OnPath for the loop after the climb.
          for (auto k = first; k != path.end(); ++k) state[*k] = Bad;
          end = Bad;
          break;
        }
        state[j] = OnPath;
        path.push_back(j);
        // A root was reached without trouble, so end is still Good.
        if (raw[j].parent < 0) break;
        j = raw[j].parent;
      }
      // Runs from the bone nearest the stopping point back to the start, so a parent's warning
      // comes before its child's.
      for (auto k = path.rbegin(); k != path.rend(); ++k) {
        // Cycle members are Bad already and were named in the cycle's warning; skipping them
        // avoids a second one.
        if (state[*k] != OnPath) continue;
        state[*k] = end;
        if (end == Bad)
          Warn("bone " + Quote(raw[*k].bone.name) + " skipped: its parent " + Quote(raw[*k].parentName) +
               " was skipped");
      }
    }

    // Parents first, otherwise in the file's order.
    std::vector<int> newIndex(raw.size(), -1);
    for (std::size_t start = 0; start < raw.size(); ++start) {
      if (state[start] != Good) continue;
      path.clear();
      // Gathers the bone and those of its ancestors not placed yet, child first; walking it
      // backwards then places the ancestors first. If hand (0) hangs on arm (1), the path is 0, 1:
      // arm becomes bone 0 and hand bone 1 with parent 0. When start reaches arm, its path is
      // empty.
      for (int j = int(start); j >= 0 && newIndex[j] < 0; j = raw[j].parent) path.push_back(j);
      for (auto k = path.rbegin(); k != path.rend(); ++k) {
        BoneData bone = raw[*k].bone;
        // The parent already has its final index, placed either just before in this loop or by an
        // earlier start. This keeps the rule that a parent's index is lower than its child's,
        // which a single forward pass over the bones depends on.
        bone.parent   = raw[*k].parent < 0 ? -1 : newIndex[raw[*k].parent];
        newIndex[*k]  = int(data_.bones_.size());
        data_.bones_.push_back(std::move(bone));
      }
    }
  }

  // ---- slots ---------------------------------------------------------------------------

  void ReadSlots(const json& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& item  = list[i];
      std::string where = "slot #" + std::to_string(i);
      if (!item.is_object()) {
        Warn(where + " is not an object; skipped");
        continue;
      }
      auto name = item.find("name");
      if (name == item.end() || !name->is_string() || name->get<std::string>().empty()) {
        Warn(where + " has no name; skipped");
        continue;
      }
      SlotData slot;
      slot.name         = name->get<std::string>();
      std::string owner = "slot " + Quote(slot.name);
      // Searches the slots kept so far, so a name used by a skipped slot can be used again.
      if (data_.FindSlot(slot.name) >= 0) {
        Warn(owner + " is named twice; the second is skipped");
        continue;
      }
      CheckFields(item, {"name", "bone", "attachment", "attachments", "color"}, owner);
      std::string bone;
      if (!Text(item, "bone", bone, owner, "skipped")) continue;
      if (bone.empty()) {
        Warn(owner + " names no bone; skipped");
        continue;
      }
      slot.bone = data_.FindBone(bone);
      if (slot.bone < 0) {
        Warn(owner + " is on an unknown bone " + Quote(bone) + "; skipped");
        continue;
      }
      ColorField(item, "color", slot.color, owner, "white is used");
      if (auto it = item.find("attachments"); it != item.end()) {
        if (!it->is_object()) Warn(owner + " attachments is not an object of named pictures");
        else
          for (auto a = it->begin(); a != it->end(); ++a) ReadAttachment(slot, a.key(), a.value());
      }
      // Must follow the attachments, as the setup name is looked up among them. Left out, it picks
      // a lone attachment, but with several the slot starts empty without a warning. An explicit
      // null also starts it empty, even when there is just one.
      auto setup = item.find("attachment");
      if (setup == item.end()) {
        if (slot.attachments.size() == 1) slot.attachment = 0;
      } else if (setup->is_string()) {
        slot.attachment = slot.FindAttachment(setup->get<std::string>());
        if (slot.attachment < 0)
          Warn(owner + " shows an unknown attachment " + Quote(setup->get<std::string>()) + "; it starts empty");
      } else if (!setup->is_null()) {
        Warn(owner + " attachment is not a name: " + Shown(*setup) + "; it starts empty");
      }
      data_.slots_.push_back(std::move(slot));
    }
  }

  void ReadAttachment(SlotData& slot, const std::string& name, const json& item) {
    std::string owner = "slot " + Quote(slot.name) + " attachment " + Quote(name);
    if (!item.is_object()) {
      Warn(owner + " is not an object; skipped");
      return;
    }
    CheckFields(item, {"image", "x", "y", "rotation", "scaleX", "scaleY", "pivot"}, owner);
    AttachmentData a;
    a.name      = name;
    // Set before Text reads the field, so an absent or bad "image" leaves the attachment's own
    // name as the picture's.
    a.image     = name;
    const char* kept = "the default is kept";
    Text(item, "image", a.image, owner, "its own name is used");
    Number(item, "x", a.x, owner, kept);
    Number(item, "y", a.y, owner, kept);
    Number(item, "rotation", a.rotation, owner, kept);
    Number(item, "scaleX", a.scaleX, owner, kept);
    Number(item, "scaleY", a.scaleY, owner, kept);
    if (auto p = item.find("pivot"); p != item.end()) {
      bool ok = p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number() &&
                std::isfinite((*p)[0].get<float>()) && std::isfinite((*p)[1].get<float>());
      if (ok)
        a.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
      else
        Warn(owner + " pivot is not [x, y]: " + Shown(*p) + "; the centre is used");
    }
    // Built once, after all five values are read; a later change to x, y, rotation or scale alone
    // would not reach it. The pivot is not part of it but goes to the sprite below.
    a.local       = Affine2::TRS({a.x, a.y}, a.rotation, {a.scaleX, a.scaleY});
    std::string file = imageFolder_.empty() ? a.image : imageFolder_ + "/" + a.image;
    a.sprite      = Resources::LoadSprite(file, a.pivot);
    if (!a.sprite) Warn(owner + " has no picture " + Quote(file) + "; it shows nothing");
    // Kept even with a null sprite, so that setup names and animation keys naming it still
    // resolve. Code that draws has to test the sprite.
    slot.attachments.push_back(std::move(a));
  }

  // ---- animations ------------------------------------------------------------------------

  // The keys of a timeline: objects in rising time. Each key is read by readKey, which returns
  // false (having warned) to leave it out.
  template <typename Key, typename ReadKey>
  std::vector<Key> ReadKeys(const json& list, const std::string& owner, std::initializer_list<const char*> fields,
                            ReadKey readKey) const {
    std::vector<Key> keys;
    if (!list.is_array()) {
      Warn(owner + " is not a list of keys; skipped");
      return keys;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& item  = list[i];
      std::string where = owner + " key #" + std::to_string(i);
      if (!item.is_object()) {
        Warn(where + " is not an object; skipped");
        continue;
      }
      CheckFields(item, fields, where);
      Key key;
      // A missing time passes as 0. That suits a first key, but after a key with a later time it
      // is refused as out of order.
      if (!Number(item, "time", key.time, where, "skipped")) continue;
      if (key.time < 0) {
        Warn(where + " has a negative time; skipped");
        continue;
      }
      // Compared with the last key kept, not the last one listed: times 0, 2, 1, 1.5 keep 0 and 2.
      // Equal times are allowed, so two keys can make a jump.
      if (!keys.empty() && key.time < keys.back().time) {
        Warn(where + " comes before the key ahead of it; skipped");
        continue;
      }
      if (readKey(item, key, where)) keys.push_back(std::move(key));
    }
    // Callers add a timeline only when it has keys, which lets ReadAnimations call keys.back()
    // without a test.
    if (keys.empty()) Warn(owner + " has no usable key; skipped");
    return keys;
  }

  // A bad curve is no reason to drop the key: the callers ignore the result, and out stays as the
  // key was created.
  bool Curve(const json& item, KeyCurve& out, const std::string& owner) const {
    auto it = item.find("curve");
    if (it == item.end()) return true;
    if (it->is_string()) {
      if (*it == "linear") return true;
      if (*it == "stepped") {
        out = KeyCurve::Stepped();
        return true;
      }
    } else if (it->is_array() && it->size() == 4 &&
               std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
      float c[4];
      for (int i = 0; i < 4; ++i) c[i] = (*it)[i].get<float>();
      bool ok = std::all_of(c, c + 4, [](float v) { return std::isfinite(v); });
      // With both cx in 0..1 the curve never turns back in time, so each moment has one value. The
      // cy are free, which lets a movement overshoot its target.
      if (ok && c[0] >= 0 && c[0] <= 1 && c[2] >= 0 && c[2] <= 1) {
        out = KeyCurve::Bezier(c[0], c[1], c[2], c[3]);
        return true;
      }
    }
    Warn(owner + " curve is not \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2] with cx in 0..1: " + Shown(*it) +
         "; linear is used");
    return false;
  }

  void ReadBoneTimelines(AnimationData& anim, const json& bones, const std::string& owner) {
    if (!bones.is_object()) {
      Warn(owner + " bones is not an object of bone names");
      return;
    }
    for (auto b = bones.begin(); b != bones.end(); ++b) {
      std::string where = owner + " bone " + Quote(b.key());
      int         bone  = data_.FindBone(b.key());
      if (bone < 0) {
        Warn(where + ": no such bone; skipped");
        continue;
      }
      if (!b->is_object()) {
        Warn(where + " is not an object of timelines; skipped");
        continue;
      }
      CheckFields(*b, {"translate", "rotate", "scale"}, where);
      // One row for each timeline field: the names of its one or two numbers, and rest, the value
      // that leaves the setup pose unchanged.
      struct Kind {
        const char*  field;
        BoneProperty property;
        const char*  a;
        const char*  b;
        float        rest;
      };
      for (const Kind& k : {Kind{"translate", BoneProperty::Translate, "x", "y", 0.0f},
                            Kind{"rotate", BoneProperty::Rotate, "angle", nullptr, 0.0f},
                            Kind{"scale", BoneProperty::Scale, "x", "y", 1.0f}}) {
        auto list = b->find(k.field);
        if (list == b->end()) continue;
        std::string  name = where + " " + k.field;
        BoneTimeline line;
        line.bone     = bone;
        line.property = k.property;
        auto readKey  = [&](const json& item, BoneKey& key, const std::string& w) {
          // A component left out of a key means no change, not zero: a scale key with only x 2
          // gets y 1, where 0 would flatten the bone.
          key.x = key.y = k.rest;
          if (!Number(item, k.a, key.x, w, "skipped")) return false;
          // Rotate has no second field, and the null name must not reach the lookup.
          if (k.b && !Number(item, k.b, key.y, w, "skipped")) return false;
          Curve(item, key.curve, w);
          return true;
        };
        line.keys = k.b ? ReadKeys<BoneKey>(*list, name, {"time", "curve", "x", "y"}, readKey)
                        : ReadKeys<BoneKey>(*list, name, {"time", "curve", "angle"}, readKey);
        if (!line.keys.empty()) anim.bones.push_back(std::move(line));
      }
    }
  }

  void ReadSlotTimelines(AnimationData& anim, const json& slots, const std::string& owner) {
    if (!slots.is_object()) {
      Warn(owner + " slots is not an object of slot names");
      return;
    }
    for (auto s = slots.begin(); s != slots.end(); ++s) {
      std::string where = owner + " slot " + Quote(s.key());
      int         index = data_.FindSlot(s.key());
      if (index < 0) {
        Warn(where + ": no such slot; skipped");
        continue;
      }
      if (!s->is_object()) {
        Warn(where + " is not an object of timelines; skipped");
        continue;
      }
      CheckFields(*s, {"attachment", "color"}, where);
      // The reference stays valid because the slot list no longer grows once animations are being
      // read.
      const SlotData& slot = data_.slots_[index];
      if (auto list = s->find("attachment"); list != s->end()) {
        AttachmentTimeline line;
        line.slot = index;
        // Curve is not among the known fields here, as a picture cannot be blended: each key
        // switches at its time. Names become indices in this slot's own attachments, so the same
        // name may be a different number in another slot.
        line.keys = ReadKeys<AttachmentKey>(
            *list, where + " attachment", {"time", "name"}, [&](const json& item, AttachmentKey& key, const std::string& w) {
              auto name = item.find("name");
              // Succeeds with attachment still -1, so a key with no name, or a null one, hides the
              // slot's picture. An unknown name drops the key instead.
              if (name == item.end() || name->is_null()) return true;  // shows nothing
              if (!name->is_string()) {
                Warn(w + " name is not an attachment name: " + Shown(*name) + "; skipped");
                return false;
              }
              key.attachment = slot.FindAttachment(name->get<std::string>());
              if (key.attachment >= 0) return true;
              Warn(w + " names an unknown attachment " + Quote(name->get<std::string>()) + "; skipped");
              return false;
            });
        if (!line.keys.empty()) anim.attachments.push_back(std::move(line));
      }
      if (auto list = s->find("color"); list != s->end()) {
        ColorTimeline line;
        line.slot = index;
        line.keys = ReadKeys<ColorKey>(*list, where + " color", {"time", "color", "curve"},
                                       [&](const json& item, ColorKey& key, const std::string& w) {
                                         // A bad colour drops the key, while an absent one keeps
                                         // the key with the default Color.
                                         if (!ColorField(item, "color", key.color, w, "skipped")) return false;
                                         Curve(item, key.curve, w);
                                         return true;
                                       });
        if (!line.keys.empty()) anim.colors.push_back(std::move(line));
      }
    }
  }

  // Events need not be listed in time order, unlike keys; they are sorted at the end. A bad name
  // or time drops the event, a bad payload only resets that value.
  void ReadEvents(AnimationData& anim, const json& list, const std::string& owner) {
    if (!list.is_array()) {
      Warn(owner + " events is not a list");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& item  = list[i];
      std::string where = owner + " event #" + std::to_string(i);
      if (!item.is_object()) {
        Warn(where + " is not an object; skipped");
        continue;
      }
      EventKey e;
      auto     name = item.find("name");
      if (name == item.end() || !name->is_string() || name->get<std::string>().empty()) {
        Warn(where + " has no name; skipped");
        continue;
      }
      e.name = name->get<std::string>();
      where  = owner + " event " + Quote(e.name);
      CheckFields(item, {"time", "name", "int", "float", "string"}, where);
      if (!Number(item, "time", e.time, where, "skipped")) continue;
      if (e.time < 0) {
        Warn(where + " has a negative time; skipped");
        continue;
      }
      if (auto v = item.find("int"); v != item.end()) {
        // is_number_integer refuses 1.0 as well as 1.5, since the JSON text has to be written as
        // an integer.
        if (v->is_number_integer() && v->get<long long>() >= std::numeric_limits<int>::min() &&
            v->get<long long>() <= std::numeric_limits<int>::max())
          e.intValue = v->get<int>();
        else
          Warn(where + " int is not a whole number: " + Shown(*v) + "; 0 is used");
      }
      Number(item, "float", e.floatValue, where, "0 is used");
      Text(item, "string", e.stringValue, where, "an empty text is used");
      anim.events.push_back(std::move(e));
    }
    // Stable, so events at the same time stay in the order the file lists them.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
  }

  // Animations come out sorted by name, as members of a JSON object do. One whose parts were all
  // skipped is still added, with a duration of 0 unless the file gives one.
  void ReadAnimations(const json& map) {
    for (auto it = map.begin(); it != map.end(); ++it) {
      std::string owner = "animation " + Quote(it.key());
      if (!it->is_object()) {
        Warn(owner + " is not an object; skipped");
        continue;
      }
      CheckFields(*it, {"duration", "bones", "slots", "events"}, owner);
      AnimationData anim;
      anim.name = it.key();
      if (auto b = it->find("bones"); b != it->end()) ReadBoneTimelines(anim, *b, owner);
      if (auto s = it->find("slots"); s != it->end()) ReadSlotTimelines(anim, *s, owner);
      if (auto e = it->find("events"); e != it->end()) ReadEvents(anim, *e, owner);

      // Times are never negative, so 0 is a sound start. An animation with keys up to 2.9 and an
      // event at 1 gets 2.9; a given duration of 3 then lengthens it to 3, while 2 would be
      // refused with a warning.
      float last = 0;
      for (auto& l : anim.bones) last = std::max(last, l.keys.back().time);
      for (auto& l : anim.attachments) last = std::max(last, l.keys.back().time);
      for (auto& l : anim.colors) last = std::max(last, l.keys.back().time);
      for (auto& e : anim.events) last = std::max(last, e.time);
      anim.duration = last;
      if (it->contains("duration")) {
        float given = last;
        if (Number(*it, "duration", given, owner, "the last key's time is used")) {
          // The small margin accepts a duration meant to equal the last key's time but differing
          // slightly from it by rounding.
          if (given + 1e-6f < last) Warn(owner + " duration ends before its last key; the last key's time is used");
          else anim.duration = given;
        }
      }
      data_.animations_.push_back(std::move(anim));
    }
  }

  // Refers to the caller's object, which must outlive the parser; both callers use the parser as a
  // temporary within one statement.
  SkeletonData& data_;
  std::string   imageFolder_;
  std::string   fileFolder_;
};

// With no file folder, a text that names no images folder, and no imageFolder from the caller,
// picture names go to Resources as they are.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, const std::string& source,
                                                        const std::string& imageFolder) {
  auto data     = std::make_shared<SkeletonData>();
  data->source_ = source;
  // On failure the half-filled object is released here, so callers never see one. On success it is
  // returned as const, which is what lets many skeletons share it.
  if (!SkeletonParser(*data, imageFolder, {}).Run(json)) return nullptr;
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name, const std::string& imageFolder) {
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text) {
    Log::Warning("Skeleton not loaded: " + name);
    return nullptr;
  }
  auto data     = std::make_shared<SkeletonData>();
  data->source_ = name;
  // The folder of the JSON file is the last choice for pictures, after imageFolder and the file's
  // "images".
  if (!SkeletonParser(*data, imageFolder, FolderOf(name)).Run(*text)) return nullptr;
  return data;
}

}  // namespace engine
