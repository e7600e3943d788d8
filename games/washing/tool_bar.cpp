// The tool bar's icons and the tool pictures that follow the finger.
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/washing/scene_parts.h"
#include "games/washing/tool.h"

namespace Washing::SceneParts {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

// Also the last key of the select clip and the first of the unselect clip, so the button's size
// does not jump between them.
constexpr float kSelectedScale = 1.18f;  // the working tool stands out of the bar
constexpr float kSelectTime    = 0.4f;
constexpr float kUnselectTime  = 0.35f;

// Gives both axes the same curve, so the shape keeps its proportions. An empty path means the icon
// itself, and its children scale with it.
void Scale(engine::AnimationClip& clip, const char* path, const AnimationCurve& curve) {
  clip.SetCurve(path, AnimatedProperty::ScaleX, curve);
  clip.SetCurve(path, AnimatedProperty::ScaleY, curve);
}

// Pictures ignore touches unless the caller turns raycastTarget on through the returned image.
engine::Image* Picture(const char* name, engine::GameObject* parent, const std::string& art, engine::Vec2 at,
                       engine::Vec2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->PlaceAt({0.5f, 0.5f}, at, size);
  auto* image          = rt->gameObject().AddComponent<engine::Image>();
  image->sprite        = engine::Resources::LoadSprite(art);
  image->raycastTarget = false;
  return image;
}

// Waiting: the plain button.
std::shared_ptr<engine::AnimationClip> IdleClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Idle");
  Scale(*clip, "", AnimationCurve::Constant(0, 0, 1));
  // Each of the three clips sets the alpha of both the ring and the tick, so no look leaks into
  // the next: here a finished icon loses its tick when it goes back to waiting.
  clip->SetCurve("Ring", AnimatedProperty::ColorA, AnimationCurve::Constant(0, 0, 0));
  clip->SetCurve("Tick", AnimatedProperty::ColorA, AnimationCurve::Constant(0, 0, 0));
  clip->SetLength(0.1f);
  return clip;
}

// Working: the button pops up and grows a glowing hoop.
std::shared_ptr<engine::AnimationClip> SelectClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Select");
  // Overshoots to 1.32 at 0.18 s, then settles at 1.18.
  Scale(*clip, "", Smooth({{0, 1}, {0.18f, 1.32f}, {kSelectTime, kSelectedScale}}));
  clip->SetCurve("Ring", AnimatedProperty::ColorA, Smooth({{0, 0}, {0.2f, 1}, {kSelectTime, 1}}));
  // The ring's scale multiplies the button's: at the end it is 1 x 1.18, so the hoop of about 142
  // units shows at about 168.
  Scale(*clip, "Ring", Smooth({{0, 0.6f}, {0.25f, 1.08f}, {kSelectTime, 1}}));
  clip->SetCurve("Tick", AnimatedProperty::ColorA, AnimationCurve::Constant(0, 0, 0));
  clip->SetLength(kSelectTime);
  return clip;
}

// Done: back into the bar, the hoop fades and a tick pops on.
std::shared_ptr<engine::AnimationClip> UnselectClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Unselect");
  // Dips below the resting size, to 0.9 at 0.15 s, before it ends at 1.
  Scale(*clip, "", Smooth({{0, kSelectedScale}, {0.15f, 0.9f}, {kUnselectTime, 1}}));
  clip->SetCurve("Ring", AnimatedProperty::ColorA, Smooth({{0, 1}, {0.2f, 0}, {kUnselectTime, 0}}));
  clip->SetCurve("Tick", AnimatedProperty::ColorA, Smooth({{0, 0}, {0.15f, 1}, {kUnselectTime, 1}}));
  Scale(*clip, "Tick", Smooth({{0, 0.3f}, {0.2f, 1.3f}, {kUnselectTime, 1}}));
  clip->SetLength(kUnselectTime);
  return clip;
}

}  // namespace

Tool* ToolIcon(int k, const Stage& stage, engine::RectTransform& bar) {
  // Centres a row of six: 2.5 spacings is half of the five gaps, so icon 0 is at x -335 and icon 5
  // at 335. Another number of stages needs another factor.
  const float first = -kIconSpacing * 2.5f;
  engine::RectTransform* rt = engine::RectTransform::Create("Tool" + std::to_string(k), &bar.gameObject());
  rt->PlaceAt({0.5f, 0.5f}, {first + kIconSpacing * float(k), 4}, {kIconSize, kIconSize});
  engine::GameObject* icon = &rt->gameObject();
  // The names Ring and Tick are the paths the clips animate. Both start transparent, to match the
  // Idle look.
  Picture("Ring", icon, kArt + "icon_ring", {0, 0}, {kIconSize * 1.27f, kIconSize * 1.27f})->color = {1, 1, 1, 0};
  // The disc takes the press: an icon is the child's way to ask what to do now.
  Picture("Disc", icon, kArt + "icon_disc", {0, 0}, {kIconSize, kIconSize})->raycastTarget = true;
  Picture("Picture", icon, kArt + stage.picture, {0, 2}, {kIconSize * 0.74f, kIconSize * 0.74f});
  // Sits on the upper right corner and reaches 38 + 22 = 60 units from the centre, 4 past the
  // icon's edge.
  Picture("Tick", icon, kArt + "icon_tick", {38, 38}, {44, 44})->color = {1, 1, 1, 0};

  auto* animator = icon->AddComponent<engine::Animator>();
  // These state names must equal the strings Tool plays, whose defaults are the same three words.
  animator->AddState("Idle", IdleClip());
  animator->AddState("Select", SelectClip());
  animator->AddState("Unselect", UnselectClip());
  animator->SetDefaultState("Idle");
  animator->keepStateOnDisable = true;

  auto* tool        = icon->AddComponent<Tool>();
  tool->animControl = animator;
  tool->selectSound = engine::Resources::LoadClip("Sounds/washToolSelect");
  return tool;
}

engine::RectTransform* ToolPicture(int k, const Stage& stage, engine::RectTransform& rest) {
  engine::RectTransform* rt = engine::RectTransform::Create("ToolPicture" + std::to_string(k), &rest.gameObject());
  rt->PlaceAt({0.5f, 0.5f}, {0, 0}, {kToolSize, kToolSize});
  // Puts the tool's working point, not its middle, on the spot the picture is moved to. For the
  // hose, 0.18 and 0.75 of 170 is 30.6 units from the left and 127.5 from the bottom.
  rt->pivot = stage.pivot;
  auto* image          = rt->gameObject().AddComponent<engine::Image>();
  image->sprite        = engine::Resources::LoadSprite(kArt + stage.picture);
  // The picture is under the finger while it works, so it must let touches through to the area.
  image->raycastTarget = false;
  return rt;
}

}  // namespace Washing::SceneParts
