// "Lobby": the town's title screen, the hosts on the track and the play button.
#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "level/cheer_parts.h"
#include "menu/lobby.h"
#include "menu/menu_widgets.h"
#include "menu/scene_builders.h"
#include "menu/skeleton_animation_on_click.h"

namespace MenuScenes {
namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using namespace MenuWidgets;

constexpr float kRail     = 0.165f;  // the track's height in the lobby picture, from its bottom
constexpr float kPlatform = 0.207f;  // the foot of the station's picture, the same way
// The three hosts, left to right: their centres from the screen's middle and their scales, on
// the reference screen.
struct HostPlace {
  const char* name;
  float       x, scale;
  const char* sound;
};
constexpr HostPlace kHosts[] = {{"Varrow", -420, 0.56f, "scorePointsSound"},
                                {"Pimsy", -40, 0.5f, "goodAnswer"},
                                {"Gandle", 360, 0.54f, "coins"}};

// A looping state that plays by itself: a gentle breath of the object at path.
void Breathe(GameObject* object, const std::string& path, float period, float amount, float lift) {
  auto clip = std::make_shared<engine::AnimationClip>("Breathe");
  clip->loop = true;
  auto scale = Cheer::Smooth({{0, 1}, {period / 2, 1 + amount}, {period, 1}});
  clip->SetCurve(path, AnimatedProperty::ScaleX, scale);
  clip->SetCurve(path, AnimatedProperty::ScaleY, scale);
  if (lift != 0) clip->SetCurve(path, AnimatedProperty::PositionY, Cheer::Smooth({{0, 0}, {period / 2, lift}, {period, 0}}));
  auto* animator = object->AddComponent<engine::Animator>();
  animator->AddState("Breathe", clip).loop = true;
}

void Host(GameObject* backdrop, const std::string& host, float x, float scale, const char* sound) {
  engine::SkeletonGraphic* figure = HostFigure(backdrop, host, {x, 0}, scale);
  auto*                    rt     = figure->gameObject().GetComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, kRail};
  rt->anchoredPosition          = {x, 0};
  figure->raycastTarget         = true;
  auto* react                   = figure->gameObject().AddComponent<SkeletonAnimationOnClick>();
  react->graphicUI              = figure;
  react->jumpSound              = engine::Resources::LoadClip(std::string("Sounds/") + sound);
}

}  // namespace

void BuildLobby(engine::Scene&) {
  MainCamera(kSky);
  engine::Canvas* canvas = Canvas("Lobby", 0);
  GameObject*     root   = &canvas->gameObject();
  auto*           lobby  = root->AddComponent<Lobby>();
  lobby->BackgroundClip  = engine::Resources::LoadClip("Music/lobby");
  lobby->LocutionClip    = engine::Resources::LoadClip("Narrations/br/welcomeLobby");

  GameObject* backdrop = &Backdrop(root, "Town/lobby")->gameObject();
  // The backdrop covers the screen, so its sides or its top and bottom may be cut off. What must
  // be seen is placed from the visible area: the sun in its top-left corner, the station at its
  // right edge, and the hosts spread over its width, no larger than that width allows.
  const Vec2  seen  = canvas->size();
  const float grow  = std::max(seen.x / 1334.0f, seen.y / 750.0f);  // the backdrop's scale
  const float wide  = seen.x / 1334.0f;
  const float hosts = std::min(grow, wide);

  RectTransform* sun = Centred("Sun", backdrop, {-seen.x / 2 + 115 * grow, seen.y / 2 - 110 * grow}, Vec2{200, 200} * grow);
  Picture(sun, "Town/lobby_sun");
  RectTransform* station = Centred("Station", backdrop, {seen.x / 2 + 11 * grow, 0}, Vec2{370, 345} * grow);
  station->anchorMin = station->anchorMax = {0.5f, kPlatform};
  station->pivot                          = {1, 0};
  Picture(station, "Town/lobby_station");

  for (const HostPlace& h : kHosts) Host(backdrop, h.name, h.x * wide, h.scale * hosts, h.sound);

  GameObject* logo = &Place("Title", root, {0.5f, 1}, {0, -24}, {780, 260})->gameObject();
  Picture(Stretched("Logo", logo), "Town/logo");
  Breathe(logo, "Logo", 3.2f, 0.025f, 6);

  GameObject* pulse  = &Centred("Play", root, {0, 20}, {190, 190})->gameObject();
  auto*       button = Picture(Stretched("PlayButton", pulse), "UI/button_play");
  engine::Handle<Lobby> self(lobby);
  Pressable(button, [self] {
    if (Lobby* l = self.Get()) l->PlayCallback();
  });
  Breathe(pulse, "", 1.4f, 0.07f, 0);  // the parent breathes: the button keeps its pressed look

  StarWallet(root);
}

}  // namespace MenuScenes
