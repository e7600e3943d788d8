// The hint hand: the tutorial hand's pressing picture, rubbing to and fro over a stage's area
// until the child starts rubbing.
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/washing/scene_parts.h"
#include "level/hand_prefab.h"

namespace Washing::SceneParts {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

constexpr float kRubTime  = 1.6f;  // one stroke there and back
constexpr float kStroke   = 110;   // canvas units each side of the area's centre
constexpr float kHandSize = 150;

// One loop of the rub: x runs from -110 to 110 in 0.8 s and is back at -110 at 1.6 s. The last key
// equals the first, so the loop has no jump.
std::shared_ptr<engine::AnimationClip> Frotar() {
  auto clip = std::make_shared<engine::AnimationClip>("Frotar");
  clip->SetCurve("Picture", AnimatedProperty::PositionX,
                 Smooth({{0, -kStroke}, {kRubTime / 2, kStroke}, {kRubTime, -kStroke}}));
  // Halfway through each stroke, at 0.4 s and 1.2 s, the hand is 14 units lower, which bends the
  // stroke into a shallow arc.
  clip->SetCurve("Picture", AnimatedProperty::PositionY,
                 Smooth({{0, 0}, {kRubTime / 4, -14}, {kRubTime / 2, 0}, {kRubTime * 3 / 4, -14}, {kRubTime, 0}}));
  // Stop leaves the picture at alpha 0, so this clip has to bring it back to 1.
  clip->SetCurve("Picture", AnimatedProperty::ColorA, AnimationCurve::Constant(0, kRubTime, 1));
  clip->SetLength(kRubTime);
  clip->loop = true;
  return clip;
}

// Hides the hand through its alpha alone; the object stays active.
std::shared_ptr<engine::AnimationClip> Stop() {
  auto clip = std::make_shared<engine::AnimationClip>("Stop");
  clip->SetCurve("Picture", AnimatedProperty::ColorA, AnimationCurve::Constant(0, 0.1f, 0));
  clip->SetCurve("Picture", AnimatedProperty::PositionX, AnimationCurve::Constant(0, 0.1f, 0));
  clip->SetLength(0.1f);
  return clip;
}

}  // namespace

engine::Animator* HintHand(engine::RectTransform& parent) {
  auto art = engine::Resources::LoadSprite("UI/hand_hold", HandPrefab::kFingertip);
  // Without a sprite a 160 square stands in, so the null pointer is not read and the height below
  // comes to 150.
  const engine::Vec2 px = art ? engine::Vec2{float(art->rect().w), float(art->rect().h)} : engine::Vec2{160, 160};
  engine::RectTransform* rt = engine::RectTransform::Create("HintHand", &parent.gameObject());
  rt->PlaceAt({0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize * px.y / px.x});
  rt->pivot = HandPrefab::kFingertip;

  // Both clips find this child by its name, so the two must change together. They move only the
  // child, which leaves the parent free to be placed.
  engine::RectTransform* picture = engine::RectTransform::Create("Picture", &rt->gameObject());
  picture->PlaceAt(HandPrefab::kFingertip, {0, 0}, rt->sizeDelta);  // its pivot on the fingertip too
  auto* image          = picture->gameObject().AddComponent<engine::Image>();
  image->sprite        = art;
  // The hand is drawn over the areas and must not take the touch meant for them.
  image->raycastTarget = false;
  image->color         = {1, 1, 1, 0};

  auto* animator = rt->gameObject().AddComponent<engine::Animator>();
  animator->AddState("Stop", Stop());
  animator->AddState("Frotar", Frotar()).loop = true;
  animator->SetDefaultState("Stop");
  animator->keepStateOnDisable = true;
  return animator;
}

}  // namespace Washing::SceneParts
