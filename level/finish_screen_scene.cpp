/*
 * Builds the end-of-level panel in code: a canvas with a backdrop, a confetti layer and the panel
 * with its counter, ticket group and buttons, plus world emitters kept outside the canvas. Two
 * animators drive it: the one on the root moves the panel and buttons, the one on the ticket group
 * plays one clip per host. Clips find their targets by object name or path, so a renamed object
 * needs the same change in its tracks. The ticket clip raises an event on arrival, which Build
 * forwards to the panel's component. Build ends by filling the component's fields, which its Start
 * relies on.
 */
#include "level/finish_screen_scene.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "level/cheer_parts.h"
#include "level/finish_screen.h"
#include "level/lifetime_link.h"
#include "level/overlay_particles.h"
#include "localization/autotranslated_text.h"

namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// Panel units: from the panel's centre, on the 1334 x 750 reference.
constexpr Vec2  kPanelSize{760, 500};
// Used both to place the counter's picture and as the end of the ticket's flight, so moving it
// moves both.
constexpr Vec2  kCounterIcon{170, 180};   // the counter's ticket
constexpr Vec2  kHostFeet{-195, -205};
constexpr Vec2  kTicketStart{-195, 30};   // over the host's head
// One time shared by the end of the flight, the sparkle's start and the counting event; change it
// here so that they stay together.
constexpr float kArrival    = 1.45f;      // the ticket reaches the counter
// Matches the default ticketAnimationDuration of 2 s, after which the panel hides the ticket group
// or leaves.
constexpr float kTicketClip = 2.0f;
constexpr int   kSparkles   = 8;
constexpr int   kHostStars  = 10;
// The backdrop's built colour, the end of its fade in and the start of its fade out all use this
// value, so its darkness does not jump between states.
constexpr float kBackdropAlpha = 0.6f;
constexpr float kGone          = 0.01f;  // the scale of a button out of sight

const engine::Color kInk{0.169f, 0.129f, 0.251f, 1};  // outline #2b2140

const AutotranslatedText::Table kWellDone{
    {"br", "Well done!"},  {"es", "¡Muy bien!"}, {"en", "Great job!"}, {"it", "Bravissimo!"},
    {"de", "Super gemacht!"}, {"fr", "Bravo !"}, {"ru", "Молодец!"},   {"pt", "Muito bem!"},
    {"la", "¡Muy bien!"},  {"pl", "Brawo!"},
};

// Positions count from the parent's centre, with y upwards: the counter at (170, 180) is right of
// the panel's centre and above it.
RectTransform* Centred(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt({0.5f, 0.5f}, at, size);
  return rt;
}

// Pictures let touches through by default; Pressable turns them back on for the two buttons.
engine::Image* Picture(GameObject* parent, const std::string& name, const char* sprite, Vec2 at, Vec2 size) {
  auto* image           = Centred(name, parent, at, size)->gameObject().AddComponent<engine::Image>();
  image->sprite         = engine::Resources::LoadSprite(sprite);
  image->preserveAspect = true;
  image->raycastTarget  = false;
  return image;
}

// Text stays on one line and is fitted to its box, from the given size down to 24, so a longer
// translation shrinks instead of wrapping.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 box,
                    float size, engine::Alignment alignment) {
  auto* label          = Centred(name, parent, at, box)->gameObject().AddComponent<engine::Text>();
  label->text          = text;
  label->fontSize      = size;
  label->bold          = true;
  label->alignment     = alignment;
  label->wrap          = false;
  label->bestFit       = true;
  label->minFontSize   = 24;
  label->color         = kInk;
  label->raycastTarget = false;
  return label;
}

// The object must already carry an Image, since its touch settings are changed here. The alpha
// threshold keeps the transparent corners of the picture from answering a press.
template <typename Handler>
void Pressable(GameObject& object, Handler handler) {
  auto* image                         = object.GetComponent<engine::Image>();
  image->raycastTarget                = true;
  image->alphaHitTestMinimumThreshold = 0.1f;
  auto* button                        = object.AddComponent<engine::Button>();
  button->pressedScale                = 0.9f;
  button->onClick.Subscribe(handler);
}

void SetScale(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve) {
  clip.SetCurve(path, AnimatedProperty::ScaleX, curve);
  clip.SetCurve(path, AnimatedProperty::ScaleY, curve);
}

// The host pops up cheering in a ring of stars; the ticket appears over its head and flies
// across the panel into the counter, where a smaller ring bursts as it lands.
std::shared_ptr<engine::AnimationClip> TicketClip(const std::string& host) {
  auto clip = std::make_shared<engine::AnimationClip>("Ticket" + host);
  clip->SetLength(kTicketClip);
  // Keys every host at time 0, the clip's own to active and the others to inactive, so just one
  // figure shows whatever was on before.
  for (const char* other : Cheer::kHosts) clip->SetActiveKeys(other, {{0, other == host}});
  SetScale(*clip, host, Cheer::Smooth({{0, 0.3f}, {0.3f, 1.1f}, {0.45f, 1}}));
  // Pops up between 0.3 and 0.75 s, then shrinks in flight to half size: the 240 x 150 picture
  // lands at 120 x 75, close to the counter icon's 128 x 80.
  SetScale(*clip, "Ticket", Cheer::Smooth({{0.3f, 0}, {0.6f, 1.15f}, {0.75f, 1}, {kArrival, 0.5f}}));
  clip->SetCurve("Ticket", AnimatedProperty::PositionX,
                 Cheer::Smooth({{0.75f, kTicketStart.x}, {kArrival, kCounterIcon.x}}));
  // The middle key bends the path. Halfway through the flight, at 1.1 s, a straight climb from 30
  // to 180 would be at 105; holding it at 75 keeps the start flat and makes the end steep.
  clip->SetCurve("Ticket", AnimatedProperty::PositionY,
                 Cheer::Smooth({{0.75f, kTicketStart.y}, {1.1f, 75}, {kArrival, kCounterIcon.y}}));
  clip->SetCurve("Ticket", AnimatedProperty::RotationZ, Cheer::Smooth({{0.3f, -12}, {0.75f, 6}, {kArrival, -8}}));
  // Opaque until it lands, then gone within 0.08 s, leaving the counter's own icon in view.
  clip->SetCurve("Ticket", AnimatedProperty::ColorA, Cheer::Straight({{0, 1}, {kArrival, 1}, {kArrival + 0.08f, 0}}));
  Cheer::AddStarRingTracks(*clip, "HostStars", kHostStars, 0.05f, 0.95f);
  Cheer::AddStarRingTracks(*clip, "Sparkle", kSparkles, kArrival, kTicketClip);
  // The name must match the one tested by the subscriber in Build, or the count never goes up.
  clip->AddEvent(kArrival, "AddOneToMoney");
  return clip;
}

// The panel's own controller: the panel pops in at once; the buttons come in and go out.
void PanelStates(engine::Animator& anim, const Menu::FinishScreen& screen) {
  // Ends at 0.4 s, well before the default 2 s wait is over and the buttons' state takes the
  // animator.
  auto in = std::make_shared<engine::AnimationClip>("PanelIn");
  SetScale(*in, "Panel", Cheer::Smooth({{0, 0.6f}, {0.25f, 1.04f}, {0.4f, 1}}));
  in->SetCurve("Backdrop", AnimatedProperty::ColorA, Cheer::Straight({{0, 0}, {0.3f, kBackdropAlpha}}));
  anim.AddState("PanelIn", in).loop = false;
  anim.SetDefaultState("PanelIn");

  // Buttons shrink to kGone, never to 0: a graphic of no size would take every touch.
  auto buttonsIn = std::make_shared<engine::AnimationClip>(screen.replayInAnimationName);
  // The replay button leads and the menu button follows 0.12 s later with the same bounce.
  SetScale(*buttonsIn, "Panel/Buttons/ReplayButton", Cheer::Smooth({{0, kGone}, {0.3f, 1.12f}, {0.45f, 1}}));
  SetScale(*buttonsIn, "Panel/Buttons/MenuButton", Cheer::Smooth({{0.12f, kGone}, {0.42f, 1.12f}, {0.57f, 1}}));
  anim.AddState(screen.replayInAnimationName, buttonsIn).loop = false;

  // Staggered to finish in 0.5 s: the buttons are gone by 0.25 s, the panel shrinks from 0.15 s
  // and fades from 0.3 s. That is inside the 1 s and 2 s the panel's callbacks wait before they
  // hide the buttons.
  auto buttonsOut = std::make_shared<engine::AnimationClip>(screen.replayOutAnimationName);
  SetScale(*buttonsOut, "Panel/Buttons/ReplayButton", Cheer::Smooth({{0, 1}, {0.25f, kGone}}));
  SetScale(*buttonsOut, "Panel/Buttons/MenuButton", Cheer::Smooth({{0, 1}, {0.25f, kGone}}));
  SetScale(*buttonsOut, "Panel", Cheer::Smooth({{0.15f, 1}, {0.5f, 0.2f}}));
  buttonsOut->SetCurve("Panel", AnimatedProperty::ColorA, Cheer::Straight({{0.3f, 1}, {0.5f, 0}}));
  buttonsOut->SetCurve("Backdrop", AnimatedProperty::ColorA, Cheer::Straight({{0.1f, kBackdropAlpha}, {0.5f, 0}}));
  // State names are copied from the screen's fields while building; a field changed afterwards
  // would ask the animator for a state it does not have.
  anim.AddState(screen.replayOutAnimationName, buttonsOut).loop = false;
}

// The ticket group: one figure per host, the flying ticket and the counter's sparkle.
engine::Animator* TicketGroup(GameObject* panel, const Menu::FinishScreen& screen) {
  RectTransform* group = RectTransform::Create("Tickets", panel);
  group->StretchToParent();
  GameObject* g = &group->gameObject();
  // Centred 110 above the feet, around the figure's body, and created before the hosts so that it
  // is drawn behind them.
  Cheer::AddStarRing(g, "HostStars", {kHostFeet.x, kHostFeet.y + 110}, kHostStars, 150, 52);
  for (const char* host : Cheer::kHosts) Cheer::AddHostFigure(g, host, host, kHostFeet, 0.5f, false)->gameObject().SetActive(false);
  Cheer::AddStarRing(g, "Sparkle", kCounterIcon, kSparkles, 70, 44);
  // Starts at zero scale so that it stays unseen until the clip's pop. Unlike the buttons it can
  // be of no size, because Picture has switched its touches off.
  Picture(g, "Ticket", "UI/ticket", kTicketStart, {240, 150})->gameObject().transform().SetLocalScale({0, 0, 1});

  auto* animator = g->AddComponent<engine::Animator>();
  // The default state keeps the hosts hidden until the panel's Start plays the clip for the right
  // one.
  auto  idle     = std::make_shared<engine::AnimationClip>("Idle");
  for (const char* host : Cheer::kHosts) idle->SetActiveKeys(host, {{0, false}});
  animator->AddState("Idle", idle);
  animator->SetDefaultState("Idle");
  // Paired with Cheer::kHosts by index, so reordering one list without the other would show the
  // wrong host for a level.
  const std::string names[] = {screen.ticketAnimationVarrow, screen.ticketAnimationPimsy, screen.ticketAnimationGandle};
  for (int i = 0; i < 3; ++i) animator->AddState(names[i], TicketClip(Cheer::kHosts[i])).loop = false;
  return animator;
}

// One confetti cannon per lower corner of the view, shooting up and inward: one emitter per
// kind of piece. World units, from the view's centre (the main camera's position).
void Confetti(GameObject* parent) {
  // Side 0 is the left cannon and side 1 the right, mirrored in x.
  for (int side = 0; side < 2; ++side) {
    GameObject* cannon = GameObject::Create(side ? "RightCannon" : "LeftCannon", parent);
    cannon->transform().SetLocalPosition({side ? 4.7f : -4.7f, -4.1f, 0});
    for (int kind = 0; kind < 6; ++kind) {
      GameObject* emitter = GameObject::Create("Confetti" + std::to_string(kind), cannon);
      auto*       ps      = emitter->AddComponent<OverlayParticleSystem>();
      ps->sprite          = engine::Resources::LoadSprite("UI/confetti_" + std::to_string(kind));
      ps->looping         = false;
      ps->duration        = 1;
      // No steady flow: the pieces come from the bursts alone, and both start times lie within the
      // 1 s duration.
      ps->rateOverTime    = 0;
      ps->bursts          = {{0, 7, 1, 0.01f}, {0.45f, 4, 1, 0.01f}};
      ps->startLifetime   = {2.5f, 3.5f};
      ps->startSpeed      = {6, 8.5f};
      ps->startSize       = {0.2f, 0.3f};
      ps->startRotation   = {0, 360};
      ps->angularVelocity = {-420, 420};
      ps->gravityModifier = 0.5f;
      ps->shape.type      = engine::EmitShape::Cone;
      ps->shape.radius    = 0.3f;
      // Degrees from the x axis, where 90 is straight up: 80 leans the left cannon to the right
      // and 100 leans the right one to the left, so both aim inward.
      ps->shape.direction = side ? 100.0f : 80.0f;
      ps->shape.spread    = 30;
      // Pieces stay opaque for the first 80% of their life and fade over the rest, which is the
      // last 0.5 to 0.7 s of a 2.5 to 3.5 s life.
      ps->colorOverLifetime =
          engine::Gradient({{0, engine::Color::White()}, {1, engine::Color::White()}}, {{0, 1}, {0.8f, 1}, {1, 0}});
    }
  }
}

// Siblings are drawn in the order they are created, so the backdrop, confetti layer and panel must
// keep this order.
void Build(engine::Scene&) {
  GameObject* root = GameObject::Create("FinishScreen");
  root->AddComponent<engine::Canvas>()->sortingOrder = kFinishScreenSortingOrder;
  auto* anim   = root->AddComponent<engine::Animator>();  // before the panel's component, which takes it
  auto* screen = root->AddComponent<Menu::FinishScreen>();

  RectTransform* backdrop = RectTransform::Create("Backdrop", root);
  backdrop->StretchToParent();
  backdrop->gameObject().AddComponent<engine::Image>()->color = {0.11f, 0.08f, 0.2f, kBackdropAlpha};  // takes every touch

  // The confetti flies over the backdrop and behind the panel, which stays easy to read.
  RectTransform* overlay = RectTransform::Create("ConfettiOverlay", root);
  overlay->StretchToParent();
  auto* confettiArt = overlay->gameObject().AddComponent<ParticlesGraphic>();

  RectTransform* panelRect = Centred("Panel", root, {0, -10}, kPanelSize);
  auto*          panelArt  = panelRect->gameObject().AddComponent<engine::Image>();
  panelArt->sprite         = engine::Resources::LoadSprite("UI/panel");
  GameObject* panel        = &panelRect->gameObject();

  engine::Text* title = Label(panel, "Title", "Well done!", {-95, 178}, {430, 86}, 58, engine::Alignment::MiddleCenter);
  title->gameObject().AddComponent<AutotranslatedText>(kWellDone);
  Picture(panel, "TicketIcon", "UI/ticket", kCounterIcon, {128, 80});
  // Shows 0 only until the panel's Start writes the count. The box's left edge is at 170 + 128 -
  // 60 = 238, just past the icon's right edge at 170 + 64 = 234, so the left-aligned number sits
  // beside the ticket.
  engine::Text* money = Label(panel, "Money", "0", {kCounterIcon.x + 128, kCounterIcon.y}, {120, 86}, 60,
                              engine::Alignment::MiddleLeft);

  engine::Animator* tickets = TicketGroup(panel, *screen);

  RectTransform* buttons = RectTransform::Create("Buttons", panel);
  buttons->StretchToParent();
  // The callbacks hold this handle and not a raw pointer, so a press or an event that comes after
  // the panel is destroyed finds null and does nothing.
  engine::Handle<Menu::FinishScreen> self(screen);
  GameObject& replay = Picture(&buttons->gameObject(), "ReplayButton", "UI/button_replay", {-140, -55}, {190, 190})->gameObject();
  Pressable(replay, [self] {
    if (Menu::FinishScreen* s = self.Get()) s->RestartCallback();
  });
  GameObject& back = Picture(&buttons->gameObject(), "MenuButton", "UI/button_back", {140, -55}, {190, 190})->gameObject();
  Pressable(back, [self] {
    if (Menu::FinishScreen* s = self.Get()) s->ReturnCallback();
  });

  // The confetti: world emitters, centred on the view when the panel starts.
  GameObject* confetis = GameObject::Create("Confetis");
  // The emitters are not children of the root, so destroying the panel would not take them along;
  // the link names the root as their owner.
  confetis->AddComponent<LifetimeLink>()->owner = root;
  Confetti(confetis);
  confettiArt->source = confetis;

  PanelStates(*anim, *screen);
  // Connects the ticket group's animator to the panel, which sits on another object; events with
  // other names are ignored.
  tickets->animationEvent.Subscribe([self](const engine::AnimationEvent& e) {
    Menu::FinishScreen* s = self.Get();
    if (s && e.name == "AddOneToMoney") s->AddOneToMoney();
  });

  screen->subsceneParent    = root;
  screen->replayTransform   = &buttons->gameObject();
  // The animator's own object, so hiding it after the wait removes the host, ticket and stars
  // together.
  screen->ticketTransform   = &tickets->gameObject();
  screen->confetisParent    = confetis;
  screen->moneyText         = money;
  screen->ticketAnimControl = tickets;
}

}  // namespace

// Must run before the scene is first asked for by name.
void RegisterFinishScreenScene() { engine::SceneManager::Register("FinishScreen", Build); }
