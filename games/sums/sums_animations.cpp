#include "games/sums/sums_animations.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_transition.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "level/cheer_parts.h"

namespace Sums {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using Cheer::Smooth;
using Cheer::Straight;

constexpr int kStars    = 10;
constexpr int kConfetti = 12;

void Scale(AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve) {
  clip.SetCurve(path, AnimatedProperty::ScaleX, curve);
  clip.SetCurve(path, AnimatedProperty::ScaleY, curve);
}

// The rocks' holder. The clips take it out of view once its rocks are gone (delivered or tipped
// out) and the next landing brings it back; which rocks it shows is the controller's business.
constexpr const char* kLoad = "Wagon/Load";

// A once state that goes back to Idle when it is done.
void AddOnce(engine::Animator& animator, const char* name, std::shared_ptr<AnimationClip> clip) {
  animator.AddState(name, std::move(clip)).loop = false;
  animator.AddTransition(name, SumsAnimations::kIdle).AtExitTime(1);
}

std::shared_ptr<AnimationClip> CanonIdle() {
  auto clip = std::make_shared<AnimationClip>(SumsAnimations::kIdle);
  clip->SetActiveKeys("Puff", {{0, false}});
  clip->SetActiveKeys("FlyingRock", {{0, false}});
  clip->loop = true;
  return clip;
}

std::shared_ptr<AnimationClip> CanonFire(const SumsAnimations::Rest& rest) {
  const float end  = SumsAnimations::kFireLength;
  auto        clip = std::make_shared<AnimationClip>(SumsAnimations::kFire);
  clip->SetLength(end);
  // The canon kicks back and squashes, then settles.
  clip->SetCurve("Body", AnimatedProperty::PositionX, Smooth({{0, 0}, {0.06f, -16}, {0.35f, 0}}));
  clip->SetCurve("Body", AnimatedProperty::ScaleY, Smooth({{0, 1}, {0.06f, 0.9f}, {0.2f, 1.05f}, {0.35f, 1}}));
  clip->SetCurve("Body", AnimatedProperty::ScaleX, Smooth({{0, 1}, {0.06f, 1.06f}, {0.2f, 0.97f}, {0.35f, 1}}));
  // A puff at the mouth swells and fades.
  clip->SetActiveKeys("Puff", {{0, true}, {0.55f, false}});
  Scale(*clip, "Puff", Smooth({{0, 0.3f}, {0.12f, 1}, {0.55f, 1.5f}}));
  clip->SetCurve("Puff", AnimatedProperty::ColorA, Straight({{0, 1}, {0.25f, 0.9f}, {0.55f, 0}}));
  clip->SetCurve("Puff", AnimatedProperty::PositionY, Straight({{0, rest.muzzle.y}, {0.55f, rest.muzzle.y + 30}}));
  // The rock flies up and over, turning, and drops into the wagon as the shot ends.
  const engine::Vec2 from = rest.muzzle, to = rest.landing;
  const float        peak = std::max(from.y, to.y) + 80;
  clip->SetActiveKeys("FlyingRock", {{0, true}, {end, false}});
  clip->SetCurve("FlyingRock", AnimatedProperty::PositionX, Straight({{0, from.x}, {end - 0.02f, to.x}}));
  clip->SetCurve("FlyingRock", AnimatedProperty::PositionY,
                 Smooth({{0, from.y}, {0.45f, peak}, {end - 0.02f, to.y}}));
  clip->SetCurve("FlyingRock", AnimatedProperty::RotationZ, Straight({{0, 0}, {end, -300}}));
  Scale(*clip, "FlyingRock", Smooth({{0, 0.6f}, {0.15f, 1}, {end, 1}}));
  return clip;
}

std::shared_ptr<AnimationClip> TrainIdle() {
  auto clip = std::make_shared<AnimationClip>(SumsAnimations::kIdle);
  clip->SetActiveKeys("Wagon/Dust", {{0, false}});
  clip->loop = true;
  return clip;
}

// The wagon sinks on its springs under the new rock and bounces back.
std::shared_ptr<AnimationClip> TrainAdd(const SumsAnimations::Rest& rest) {
  auto clip = std::make_shared<AnimationClip>(SumsAnimations::kAdd);
  clip->SetLength(0.5f);
  clip->SetActiveKeys(kLoad, {{0, true}});  // back in view after an unloading
  const float y = rest.wagon.y;
  clip->SetCurve("Wagon", AnimatedProperty::PositionY, Smooth({{0, y}, {0.08f, y - 8}, {0.22f, y + 4}, {0.5f, y}}));
  clip->SetCurve("Wagon", AnimatedProperty::ScaleY, Smooth({{0, 1}, {0.08f, 0.95f}, {0.22f, 1.02f}, {0.5f, 1}}));
  clip->SetCurve("Wagon", AnimatedProperty::ScaleX, Smooth({{0, 1}, {0.08f, 1.03f}, {0.22f, 0.99f}, {0.5f, 1}}));
  return clip;
}

// The train hops twice for joy in a burst of stars and confetti; the load sparkles away at the end.
std::shared_ptr<AnimationClip> TrainGood(const SumsAnimations::Rest& rest) {
  const float end  = SumsAnimations::kGoodLength;
  auto        clip = std::make_shared<AnimationClip>(SumsAnimations::kGood);
  clip->SetLength(end);
  auto hop = [end](float y) {
    return Smooth({{0, y}, {0.2f, y + 34}, {0.4f, y}, {0.6f, y + 22}, {0.8f, y}, {end, y}});
  };
  clip->SetCurve("Wagon", AnimatedProperty::PositionY, hop(rest.wagon.y));
  clip->SetCurve("Gandle", AnimatedProperty::PositionY, hop(rest.gandle.y));
  clip->SetCurve("Gandle", AnimatedProperty::RotationZ, Smooth({{0, 0}, {0.2f, 4}, {0.4f, 0}, {0.6f, 3}, {0.8f, 0}}));
  Cheer::AddStarRingTracks(*clip, "Stars", kStars, 0.05f, 1.2f);
  Cheer::AddConfettiSprayTracks(*clip, "Confetti", kConfetti, 220, 0.1f, 1.6f);
  Scale(*clip, kLoad, Smooth({{0, 1}, {1.25f, 1}, {1.4f, 1.12f}, {1.7f, 0.02f}, {1.72f, 1}, {end, 1}}));
  clip->SetActiveKeys(kLoad, {{0, true}, {1.71f, false}});
  return clip;
}

// The wagon tips to the left and the rocks tumble out in a cloud of dust.
std::shared_ptr<AnimationClip> TrainReset() {
  const float end  = SumsAnimations::kResetLength;
  auto        clip = std::make_shared<AnimationClip>(SumsAnimations::kReset);
  clip->SetLength(end);
  clip->SetCurve("Wagon", AnimatedProperty::RotationZ, Smooth({{0, 0}, {0.2f, 20}, {0.55f, 20}, {end, 0}}));
  clip->SetCurve(kLoad, AnimatedProperty::PositionX, Smooth({{0, 0}, {0.15f, 0}, {0.5f, -150}, {0.52f, 0}}));
  clip->SetCurve(kLoad, AnimatedProperty::PositionY, Smooth({{0, 0}, {0.15f, 6}, {0.5f, -70}, {0.52f, 0}}));
  clip->SetActiveKeys(kLoad, {{0, true}, {0.51f, false}});
  clip->SetActiveKeys("Wagon/Dust", {{0, false}, {0.35f, true}, {end, false}});
  Scale(*clip, "Wagon/Dust", Smooth({{0.35f, 0.5f}, {end, 1.6f}}));
  clip->SetCurve("Wagon/Dust", AnimatedProperty::ColorA, Straight({{0.35f, 1}, {end, 0}}));
  return clip;
}

}  // namespace

void SumsAnimations::Canon(engine::Animator& animator, const Rest& rest) {
  animator.AddState(kIdle, CanonIdle()).loop = true;
  animator.SetDefaultState(kIdle);
  AddOnce(animator, kFire, CanonFire(rest));
}

void SumsAnimations::Train(engine::Animator& animator, const Rest& rest) {
  animator.AddState(kIdle, TrainIdle()).loop = true;
  animator.SetDefaultState(kIdle);
  AddOnce(animator, kAdd, TrainAdd(rest));
  AddOnce(animator, kGood, TrainGood(rest));
  AddOnce(animator, kReset, TrainReset());
  animator.AddAnyStateTransition(kAdd).WhenTrigger(kAdd).ToSelf();
}

}  // namespace Sums
