// The card award: a dim veil, the card flying up to the middle of the screen with a ring of
// stars and confetti, then hiding, small, in its host's album button.
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "level/cheer_parts.h"
#include "menu/activities.h"
#include "menu/controller.h"
#include "menu/menu_parts.h"
#include "menu/menu_widgets.h"

namespace MenuParts {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Vec2;
using namespace MenuWidgets;

constexpr Vec2  kCardSize{270, 378};
constexpr Vec2  kShown{0, 30};   // where the card settles
constexpr float kShowTime = 1.2f;
constexpr float kVeil     = 0.55f;

void Scale(AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve) {
  clip.SetCurve(path, AnimatedProperty::ScaleX, curve);
  clip.SetCurve(path, AnimatedProperty::ScaleY, curve);
}

std::shared_ptr<AnimationClip> ShowClip(const std::string& name, float fromY) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetLength(kShowTime);
  clip->SetCurve("Veil", AnimatedProperty::ColorA, Cheer::Straight({{0, 0}, {0.3f, kVeil}}));
  // A single key, there to bring the card back to the middle if an earlier hide left it over a
  // host's button.
  clip->SetCurve("Card", AnimatedProperty::PositionX, Cheer::Smooth({{0, kShown.x}}));
  clip->SetCurve("Card", AnimatedProperty::PositionY, Cheer::Smooth({{0, fromY}, {0.45f, kShown.y + 20}, {0.6f, kShown.y}}));
  Scale(*clip, "Card", Cheer::Smooth({{0, 0.3f}, {0.45f, 1.12f}, {0.6f, 1}}));
  clip->SetCurve("Card", AnimatedProperty::RotationZ, Cheer::Smooth({{0, -30}, {0.45f, 7}, {0.6f, 0}}));
  // The name and count here must match those given to AddStarRing in BuildAward; the same goes for
  // Confetti and its 18 pieces.
  Cheer::AddStarRingTracks(*clip, "Ring", 10, 0.35f, kShowTime);
  Cheer::AddConfettiSprayTracks(*clip, "Confetti", 18, 330, 0.4f, kShowTime);
  return clip;
}

// Shrinks the card into a host's album button. The card holds still for 0.1 s and arrives at 85%
// of the duration, while the veil fades to the very end. duration must exceed 0.25 s, or the Y key
// at 40% would fall before the one at 0.1 s.
std::shared_ptr<AnimationClip> HideClip(const std::string& name, Vec2 target, float duration) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetLength(duration);
  clip->SetCurve("Veil", AnimatedProperty::ColorA, Cheer::Straight({{0, kVeil}, {duration, 0}}));
  clip->SetCurve("Card", AnimatedProperty::PositionX, Cheer::Smooth({{0.1f, kShown.x}, {duration * 0.85f, target.x}}));
  clip->SetCurve("Card", AnimatedProperty::PositionY,
                 Cheer::Smooth({{0.1f, kShown.y}, {duration * 0.4f, kShown.y + 60}, {duration * 0.85f, target.y}}));
  Scale(*clip, "Card", Cheer::Smooth({{0.1f, 1}, {duration * 0.85f, 0.28f}}));
  clip->SetCurve("Card", AnimatedProperty::RotationZ, Cheer::Smooth({{0.1f, 0}, {duration * 0.85f, 20}}));
  return clip;
}

}  // namespace

// Builds the award hidden and hands its object, picture and animator to the controller. hosts
// holds the target for each host in Level::Train order, in the same coordinates as the card's own
// position.
void BuildAward(engine::GameObject* overlay, Vec2 canvasSize, Menu::Controller& controller,
                const std::array<Vec2, 3>& hosts) {
  engine::GameObject* award = &Stretched("Award", overlay)->gameObject();
  award->SetActive(false);

  // Children in this order: the card must be the second (its centre is where the last stars go).
  engine::Image* veil = Fill(award, "Veil", {kInk.r, kInk.g, kInk.b, 0});
  veil->raycastTarget = true;  // nothing behind is pressed while the card shows
  engine::RectTransform* card  = Centred("Card", award, kShown, kCardSize);
  engine::Image*         image = card->gameObject().AddComponent<engine::Image>();
  image->raycastTarget         = false;
  Cheer::AddStarRing(award, "Ring", kShown, 10, 235, 58);
  Cheer::AddConfettiSpray(award, "Confetti", kShown, 18);

  auto* animator = award->AddComponent<engine::Animator>();
  animator->AddState("Hidden", nullptr);
  // Hidden has no clip, so the card does not fly until the rewardAnimShow state is played.
  animator->SetDefaultState("Hidden");
  // A canvas 720 high gives -(360 + 378) = -738, well under the bottom edge at -360.
  const float fromY = -(canvasSize.y * 0.5f + kCardSize.y);  // from below the screen
  animator->AddState(controller.rewardAnimShow, ShowClip(controller.rewardAnimShow, fromY)).loop = false;
  // The hide gets what the show leaves of the controller's total, so that total must be more than
  // 1.45 s for HideClip's keys to stay in order.
  const float hideTime = controller.rewardAniamtionDuration - kShowTime;
  for (int k = 0; k < Menu::Activities::kHostCount; ++k) {
    auto              train = Level::Train(k);
    const std::string state = "Hide" + std::string(Menu::Activities::HostName(train));
    animator->AddState(state, HideClip(state, hosts[std::size_t(k)], hideTime)).loop = false;
    // Leaves the show only at its end, and only for the host whose number hideAnimation then
    // holds; HideAnimationOf must give each host a different one.
    animator->AddTransition(controller.rewardAnimShow, state)
        .AtExitTime(1)
        .WhenIntEquals("hideAnimation", Menu::Controller::HideAnimationOf(train));
  }

  controller.rewardObject = award;
  controller.rewardImage  = image;
  controller.animator     = animator;
}

}  // namespace MenuParts
