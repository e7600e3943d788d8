// The first scene: the singletons, then the splash panels.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/main.h"
#include "frame/singletons.h"
#include "level/cheer_parts.h"
#include "menu/ads_placement.h"
#include "menu/menu_scenes.h"
#include "menu/scene_builders.h"
#include "menu/menu_widgets.h"
#include "menu/splash.h"

namespace MenuScenes {
namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using namespace MenuWidgets;

// A darker shade of a colour, for the ground under a host.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The panel's own little motion: its content grows in and settles, then breathes.
void Motion(GameObject* panel, const std::string& path, float settle) {
  auto clip = std::make_shared<engine::AnimationClip>("Arrive");
  // Times are in seconds from the panel's start. With a settle of 0.6 the scale goes from 0.82 to
  // 1.04 at 0.6, back to 1 at 0.95 and slowly up to 1.03 at 3. Settle has to stay below 2.65 for
  // the keys to remain in order.
  auto grow = Cheer::Smooth({{0, 0.82f}, {settle, 1.04f}, {settle + 0.35f, 1}, {3.0f, 1.03f}});
  // The path is made of object names below the panel, so it must match the names given where the
  // panel is built, as in "Ground/Name". Both axes share one curve, which keeps the proportions.
  clip->SetCurve(path, AnimatedProperty::ScaleX, grow);
  clip->SetCurve(path, AnimatedProperty::ScaleY, grow);
  auto* animator = panel->AddComponent<engine::Animator>();
  // One pass is enough: the title's fades and hold add up to 3 seconds and a host's to 2.3, no
  // longer than the clip.
  animator->AddState("Arrive", clip).loop = false;
}

GameObject* TitlePanel(GameObject* parent) {
  GameObject* panel = &Stretched("TitlePanel", parent)->gameObject();
  Fill(panel, "Sky", kSky);
  Picture(Centred("Logo", panel, {0, 20}, {900, 300}), "Town/logo");
  Motion(panel, "Logo", 0.6f);
  return panel;
}

// The host string does three jobs: it names the panel object, picks the figure and is the text on
// the sign.
GameObject* HostPanel(GameObject* parent, const std::string& host, Color colour) {
  GameObject* panel = &Stretched(host + "Panel", parent)->gameObject();
  Fill(panel, "Colour", colour);
  // The ground and the rails the host stands on.
  engine::RectTransform* ground = Place("Ground", panel, {0.5f, 0}, {0, 0}, {4000, 0});
  // These anchors replace the placement given to Place: the ground spans the full width and the
  // lowest 30% of the panel. A zero sizeDelta makes it exactly that area, so on a panel 1000 units
  // high it is 300 high at any width.
  ground->anchorMin             = {0, 0};
  ground->anchorMax             = {1, 0.3f};
  ground->pivot                 = {0.5f, 0};
  ground->sizeDelta             = {0, 0};
  ground->gameObject().AddComponent<engine::Image>()->color = Shade(colour, 0.86f);
  // Measured from the ground's top edge, the rails sit at -20 and -46.
  for (float y : {0.0f, 26.0f}) {
    auto* rail  = Place("Rail", &ground->gameObject(), {0.5f, 1}, {0, -20 - y}, {4000, 10})
                     ->gameObject().AddComponent<engine::Image>();
    rail->color = kInk;
  }
  engine::SkeletonGraphic* figure = HostFigure(&ground->gameObject(), host, {0, 0}, 1.05f);
  auto*                    rt     = figure->gameObject().GetComponent<engine::RectTransform>();
  // Hung from the ground's top edge like the rails, so the figure keeps its place on them when the
  // ground's height changes with the screen. At -44 it stands just above the lower rail's -46.
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  rt->anchoredPosition          = {0, -44};
  if (engine::AnimationState* state = figure->state()) {
    state->SetAnimation(0, "wave", false);
    state->AddAnimation(0, "idle", true, 0);
  }
  // The name on the ground under the rails, like a station's sign.
  engine::Text* name = Label(Centred("Name", &ground->gameObject(), {0, -30}, {700, 110}), host, 96, kCream);
  name->outline      = 7;
  name->outlineColor = kInk;
  // Only the sign grows in; the host has its own wave and idle.
  Motion(panel, "Ground/Name", 0.5f);
  return panel;
}

Menu::SplashSetup Setup(GameObject* panel, Color colour, const char* sound, float fade, float hold) {
  panel->SetActive(false);
  Menu::SplashSetup s;
  s.panel         = panel;
  s.panelColor    = colour;
  s.panelSound    = engine::Resources::LoadClip(std::string("Sounds/") + sound);
  s.fadeDuration  = fade;
  // Not the whole hold: Splash adds two fades to it, so 0.7 with a fade of 0.4 holds for 1.5
  // seconds.
  s.panelDuration = hold;
  return s;
}

}  // namespace

void BuildSplash(engine::Scene&) {
  // Comes first because Splash reaches the fade, the transition and the menu through their
  // Instance() calls once it runs.
  CreateSingletons();
  AdsPlacement::Ensure();

  const Color varrow{1, 0.88f, 0.45f, 1}, pimsy{0.62f, 0.88f, 0.84f, 1}, gandle{1, 0.78f, 0.62f, 1};
  MainCamera(gandle);  // what the last panel leaves under the cover to the lobby

  engine::Canvas* canvas = Canvas("Splash", 0);
  GameObject*     root   = &canvas->gameObject();
  GameObject*     shown  = &Stretched("Panels", root)->gameObject();
  GameObject*     kept   = &Stretched("Templates", root)->gameObject();

  auto* splash         = root->AddComponent<Menu::Splash>();
  splash->panelsParent = shown;
  // Each panel's cover colour is also its background fill, so the fade seems to bring up only the
  // logo, or the ground and its host. The times add up to 3 + 3 x 2.3 = 9.9 seconds.
  splash->panels       = {
      Setup(TitlePanel(kept), kSky, "levelUp", 0.5f, 1),
      Setup(HostPanel(kept, "Varrow", varrow), varrow, "scorePointsSound", 0.4f, 0.7f),
      Setup(HostPanel(kept, "Pimsy", pimsy), pimsy, "goodAnswer", 0.4f, 0.7f),
      Setup(HostPanel(kept, "Gandle", gandle), gandle, "coins", 0.4f, 0.7f),
  };
}

}  // namespace MenuScenes
