// A clip's tracks resolved against one animated object: for each track, the child object its
// path names and the component that takes its colour, sprite or position. Targets are held by
// handle, so a child destroyed while the clip plays is skipped; a colour or sprite component
// added after binding is found when next written.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_targets.h"
#include "engine/core/handle.h"

namespace engine {

class AnimationClip;
class GameObject;

class ClipBinding {
 public:
  // Resolves every track of clip under root; a path with no object is a warning, once.
  void Bind(GameObject& root, const AnimationClip& clip);
  // Writes the clip's values at time (seconds into the clip) to the bound targets.
  void Apply(const AnimationClip& clip, float time);
  void Clear();

 private:
  struct CurveTarget {
    Handle<GameObject>            object;
    Handle<Component>             component;  // colour or position target, if any
    const TargetAccess<Color>*    color    = nullptr;
    const TargetAccess<Vec2>*     position = nullptr;
  };
  struct SpriteTarget {
    Handle<GameObject>                            object;
    Handle<Component>                             component;
    const TargetAccess<std::shared_ptr<Sprite>>*  access = nullptr;
  };

  GameObject* Resolve(GameObject& root, const AnimationClip& clip, const std::string& path);
  void        WarnOnce(const std::string& text);
  void        WriteColor(CurveTarget& t, int channel, float value, const AnimationClip& clip, const std::string& path);
  void        WriteSprite(SpriteTarget& t, const std::shared_ptr<Sprite>& sprite, const AnimationClip& clip,
                          const std::string& path);

  Handle<GameObject>        root_;
  std::vector<CurveTarget>  curves_;
  std::vector<SpriteTarget> sprites_;
  std::vector<std::string>  warned_;  // each warning once for the life of the binding
  unsigned                  binds_ = 0;  // an Apply stops when a hook it set off rebinds
};

}  // namespace engine
