/*
 * Builds the two slides of the picture sheet as curves scaled by travel, so one shape fits any
 * screen width.
 */
#include "games/colouring/picture_motion.h"

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/core/game_object.h"

namespace Areas {

namespace {

std::shared_ptr<engine::AnimationClip> Slide(const char* name, std::vector<engine::Keyframe> keys) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", engine::AnimatedProperty::PositionX, engine::AnimationCurve(std::move(keys)));
  return clip;
}

}  // namespace

engine::Animator* PictureMotion::Add(engine::GameObject& holder, float travel, float outLength) {
  using engine::Keyframe;
  auto* animator = holder.AddComponent<engine::Animator>();
  // With travel 1000, x starts at 1000 falling at 2200 a second, reaches -30 at 0.55 s and settles
  // level on 0 at 0.8 s.
  animator->AddState("in", Slide("in", {Keyframe::Free(0, travel, 0, -2.2f * travel), Keyframe::Auto(0.55f, -0.03f * travel),
                                        Keyframe::Free(kInLength, 0, 0, 0)}))
      .loop = false;
  // Slow to leave, then quick: the finished picture seems to be carried off.
  animator->AddState("out", Slide("out", {Keyframe::Free(0, 0, 0, 0), Keyframe::Free(outLength, -travel, -2.5f * travel / outLength, 0)}))
      .loop = false;
  // Named after both states exist; "in" ends at 0, exactly where "out" begins, so the sheet
  // doesn't jump between them.
  animator->SetDefaultState("in");
  return animator;
}

}  // namespace Areas
