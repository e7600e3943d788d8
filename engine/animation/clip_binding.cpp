/*
 * Turns a clip's tracks into lists of targets, then evaluates the tracks at a time and writes the
 * values out. Bind fills curves_ and sprites_ in track order and Apply pairs entry i with track i,
 * so both need the same clip. Colours, sprites and X/Y positions go through a component's
 * accessor, with the transform as the fallback for position. Switching an object on or off can run
 * hooks that rebind this same object, so Clear bumps binds_ and Apply compares it afterwards.
 */
#include "engine/animation/clip_binding.h"

#include <algorithm>

#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Relies on ColorR to ColorA standing together in the enum; Apply likewise subtracts ColorR to get
// channels 0 to 3.
bool IsColor(AnimatedProperty p) { return p >= AnimatedProperty::ColorR && p <= AnimatedProperty::ColorA; }
// Z is left out because position targets take a Vec2; it goes to the transform even when X and Y
// go to a component.
bool IsPlanePosition(AnimatedProperty p) { return p == AnimatedProperty::PositionX || p == AnimatedProperty::PositionY; }

std::string Describe(const AnimationClip& clip, const GameObject* root, const std::string& path) {
  std::string where = root ? root->name() : std::string("?");
  if (!path.empty()) where += "/" + path;
  return "Animation clip '" + clip.name() + "' on '" + where + "'";
}

void SetAxis(Vec3& v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

}  // namespace

// warned_ is kept, so binding the same clip again does not repeat its warnings. The count rises
// even if nothing was bound, which tells a running Apply that its references into the lists are
// stale.
void ClipBinding::Clear() {
  ++binds_;
  root_.Reset();
  curves_.clear();
  sprites_.clear();
}

void ClipBinding::WarnOnce(const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  Log::Warning(text);
}

GameObject* ClipBinding::Resolve(GameObject& root, const AnimationClip& clip, const std::string& path) {
  if (path.empty()) return &root;
  GameObject* found = root.FindChild(path);
  if (!found) WarnOnce(Describe(clip, &root, path) + ": no such child, its tracks are skipped");
  return found;
}

void ClipBinding::Bind(GameObject& root, const AnimationClip& clip) {
  Clear();
  root_ = &root;
  for (const CurveTrack& track : clip.curves()) {
    CurveTarget t;
    GameObject* o = Resolve(root, clip, track.path);
    t.object      = o;
    if (o && IsColor(track.property)) {
      if (auto m = ColorTargets::Find(*o)) {
        t.component = m.component;
        t.color     = m.access;
      }
    } else if (o && IsPlanePosition(track.property)) {
      if (auto m = PositionTargets::Find(*o)) {
        t.component = m.component;
        t.position  = m.access;
      }
    }
    // Pushed even when nothing was resolved, to keep index i in step with clip.curves()[i]; Apply
    // skips an entry with no object.
    curves_.push_back(std::move(t));
  }
  for (const SpriteTrack& track : clip.spriteTracks()) {
    SpriteTarget t;
    GameObject* o = Resolve(root, clip, track.path);
    t.object      = o;
    if (o)
      if (auto m = SpriteTargets::Find(*o)) {
        t.component = m.component;
        t.access    = m.access;
      }
    sprites_.push_back(std::move(t));
  }
}

void ClipBinding::WriteColor(CurveTarget& t, int channel, float value, const AnimationClip& clip,
                             const std::string& path) {
  if (!t.component) {
    // Reached when Bind found no component or the one it found is gone. The caller has already
    // checked that t.object is alive.
    auto m = ColorTargets::Find(*t.object);
    if (!m) {
      WarnOnce(Describe(clip, root_.Get(), path) + ": nothing there has a colour to animate");
      return;
    }
    t.component = m.component;
    t.color     = m.access;
  }
  Component& c  = *t.component;
  // Each channel is a track of its own, so the colour is read, changed in one channel and written
  // back; fading ColorA alone leaves red, green and blue as they were.
  Color      cl = t.color->get(c);
  (channel == 0 ? cl.r : channel == 1 ? cl.g : channel == 2 ? cl.b : cl.a) = value;
  t.color->set(c, cl);
}

void ClipBinding::WriteSprite(SpriteTarget& t, const std::shared_ptr<Sprite>& sprite, const AnimationClip& clip,
                              const std::string& path) {
  if (!t.component) {
    auto m = SpriteTargets::Find(*t.object);
    if (!m) {
      WarnOnce(Describe(clip, root_.Get(), path) + ": nothing there shows a sprite to animate");
      return;
    }
    t.component = m.component;
    t.access    = m.access;
  }
  // Between two sprite keys the value stays the same, so the setter runs only when the shown
  // sprite differs.
  if (t.access->get(*t.component) != sprite) t.access->set(*t.component, sprite);
}

void ClipBinding::Apply(const AnimationClip& clip, float time) {
  GameObject* root = root_.Get();
  if (!root) return;
  if (curves_.size() != clip.curves().size() || sprites_.size() != clip.spriteTracks().size())
    Bind(*root, clip);  // the clip gained tracks since it was bound

  for (std::size_t i = 0; i < curves_.size(); ++i) {
    const CurveTrack& track = clip.curves()[i];
    CurveTarget&      t     = curves_[i];
    GameObject*       o     = t.object.Get();
    if (!o) continue;
    const float v  = track.curve.Evaluate(time);
    Transform&  tr = o->transform();
    switch (track.property) {
      case AnimatedProperty::PositionX:
      case AnimatedProperty::PositionY:
      case AnimatedProperty::PositionZ: {
        int axis = static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::PositionX);
        // The accessor pointer outlives a destroyed component but the handle does not, so both are
        // tested; without a live target X and Y go to the local position.
        if (axis < 2 && t.position && t.component) {
          Vec2 p = t.position->get(*t.component);
          (axis == 0 ? p.x : p.y) = v;
          t.position->set(*t.component, p);
        } else {
          Vec3 p = tr.localPosition();
          SetAxis(p, axis, v);
          tr.SetLocalPosition(p);
        }
        break;
      }
      case AnimatedProperty::ScaleX:
      case AnimatedProperty::ScaleY:
      case AnimatedProperty::ScaleZ: {
        Vec3 s = tr.localScale();
        SetAxis(s, static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::ScaleX), v);
        tr.SetLocalScale(s);
        break;
      }
      case AnimatedProperty::RotationX:
      case AnimatedProperty::RotationY:
      case AnimatedProperty::RotationZ: {
        Vec3 r = tr.localEulerAngles();
        SetAxis(r, static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::RotationX), v);
        tr.SetLocalEulerAngles(r);
        break;
      }
      case AnimatedProperty::ColorR:
      case AnimatedProperty::ColorG:
      case AnimatedProperty::ColorB:
      case AnimatedProperty::ColorA:
        WriteColor(t, static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::ColorR), v, clip,
                   track.path);
        break;
      case AnimatedProperty::Active: {
        // A curve holds floats, so 0.5 is the dividing line: 0.49 is off, 0.5 is on.
        bool on = v >= 0.5f;
        if (o->activeSelf() == on) break;
        const unsigned binds = binds_;
        o->SetActive(on);            // runs OnEnable / OnDisable hooks,
        if (binds_ != binds) return;  // which may have started another clip here
        break;
      }
    }
  }
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    const SpriteTrack& track = clip.spriteTracks()[i];
    SpriteTarget&      t     = sprites_[i];
    if (!t.object) continue;
    if (const auto* sprite = track.At(time)) WriteSprite(t, *sprite, clip, track.path);
  }
}

}  // namespace engine
