/*
 * Builds the demo scene piece by piece from code, with its pictures and skeletons loaded by
 * resource name. Register hands Build to the SceneManager, and Build makes the camera first,
 * because the star burst is simulated in its space, then the world objects, then the canvas that
 * Panel and SideColumn fill. Nothing is kept in globals: each piece lives on as game objects and
 * components. Button clicks and the lamp's animation event write log lines starting with
 * "Showcase", which let a test follow what happened from the log.
 */
#include "tests/engine/showcase/showcase_scene.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

namespace showcase {
namespace {

using namespace engine;

constexpr Color kInk{0.23f, 0.29f, 0.42f, 1};

// Names are relative to the showcase folder of the resources, so "lamp" loads "showcase/lamp".
std::shared_ptr<Sprite> Picture(const char* name) { return Resources::LoadSprite(std::string("showcase/") + name); }

// Makes a child object with a Text in the shared ink colour. The Text is returned so that callers
// can override a setting afterwards, as the title does with bold and the button labels with white.
Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Alignment align,
            Vec2 anchor, Vec2 position, Vec2 box) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, box);
  auto* t      = rt->gameObject().AddComponent<Text>();
  t->text      = text;
  t->fontSize  = size;
  t->alignment = align;
  t->color     = kInk;
  t->bestFit   = true;
  // A label must not take pointer hits, or it would get in the way of the button it lies on.
  t->raycastTarget = false;
  return t;
}

// Makes a child Image, unlike the one-argument Picture, which only loads the sprite. The Image is
// returned for further settings, such as the fill of the progress bar.
Image* Picture(GameObject* parent, const char* name, const char* sprite, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  auto* image   = rt->gameObject().AddComponent<Image>();
  image->sprite = Picture(sprite);
  return image;
}

// A signal lamp whose light blinks green, then turns red on a trigger and back on a count.
void SignalLamp() {
  GameObject* lamp = GameObject::Create("SignalLamp");
  lamp->transform().SetLocalPosition({-2.7f, -1.25f, 0});
  auto* body   = lamp->AddComponent<SpriteRenderer>();
  body->sprite = Picture("lamp");
  // The curves below find this child by the path "Light"; renaming it here alone would leave them
  // without a target.
  GameObject* light = GameObject::Create("Light", lamp);
  light->transform().SetLocalPosition({0, 0.7f, 0});
  // The same 0.44 starts the scale curves of Stop, so the light grows from its resting size
  // without a jump.
  light->transform().SetLocalScale({0.44f, 0.44f, 1});
  auto* glow         = light->AddComponent<SpriteRenderer>();
  glow->sprite       = Picture("light");
  // Above the lamp body, so the light is not hidden behind it.
  glow->sortingOrder = 1;

  auto blink  = std::make_shared<AnimationClip>("Blink");
  blink->loop = true;
  blink->SetCurve("Light", AnimatedProperty::ColorR, AnimationCurve::Constant(0, 1, 0.2f));
  blink->SetCurve("Light", AnimatedProperty::ColorG, AnimationCurve::Constant(0, 1, 0.9f));
  blink->SetCurve("Light", AnimatedProperty::ColorB, AnimationCurve::Constant(0, 1, 0.3f));
  // Only the alpha moves in this clip: it eases from 1 to 0.35 over one second, and the loop
  // starts it again at 1. The three constant curves hold the green.
  blink->SetCurve("Light", AnimatedProperty::ColorA, AnimationCurve::EaseInOut(0, 1, 1, 0.35f));
  auto stop  = std::make_shared<AnimationClip>("Stop");
  stop->loop = false;
  stop->SetCurve("Light", AnimatedProperty::ColorR, AnimationCurve::Constant(0, 0.6f, 1));
  stop->SetCurve("Light", AnimatedProperty::ColorG, AnimationCurve::Constant(0, 0.6f, 0.25f));
  stop->SetCurve("Light", AnimatedProperty::ColorB, AnimationCurve::Constant(0, 0.6f, 0.2f));
  // The light swells from 0.44 to 0.52 within 0.6 seconds; x and y have equal curves, so it stays
  // round.
  stop->SetCurve("Light", AnimatedProperty::ScaleX, AnimationCurve::EaseInOut(0, 0.44f, 0.6f, 0.52f));
  stop->SetCurve("Light", AnimatedProperty::ScaleY, AnimationCurve::EaseInOut(0, 0.44f, 0.6f, 0.52f));
  // Fires at the clip's last moment, 0.6, and reaches the subscriber below as "Showcase
  // LampStopped". The showcase test looks for exactly that line, so the name must stay the same in
  // both places.
  stop->AddEvent(0.6f, "LampStopped");

  auto* animator = lamp->AddComponent<Animator>();
  animator->AddState("Blink", blink);
  animator->AddState("Stop", stop);
  // Here "Stop" is both a state and the trigger that leads to it. The trigger comes from outside,
  // by SetTrigger on this Animator.
  animator->AddTransition("Blink", "Stop").WhenTrigger("Stop");
  // Needs no trigger: the lamp goes back to blinking by itself after its stay in Stop.
  animator->AddTransition("Stop", "Blink").AtExitTime(2.5f);
  animator->animationEvent.Subscribe([](const AnimationEvent& e) { Log::Info("Showcase " + e.name); });
}

// A burst of stars that stays put on the screen: simulated in the camera's space.
void StarBurst(GameObject* camera) {
  GameObject* burst = GameObject::Create("StarBurst");
  burst->transform().SetLocalPosition({-0.6f, 1.7f, 0});
  auto* ps            = burst->AddComponent<ParticleSystem>();
  ps->sprite          = Picture("star");
  ps->sortingOrder    = 20;
  // With no play on awake, no looping and a rate of 0, the stars come only from the Emit call at
  // the end.
  ps->playOnAwake     = false;
  ps->looping         = false;
  ps->duration        = 1;
  ps->rateOverTime    = 0;
  ps->startLifetime   = {1.2f, 1.8f};
  ps->startSpeed      = {2.0f, 4.5f};
  ps->startSize       = {0.25f, 0.5f};
  ps->angularVelocity = {-180, 180};
  ps->gravityModifier = 0.35f;
  // Colour keys come first, then alpha keys, with time as a share of each star's life. Stars stay
  // opaque for the first 70% and then fade out: one that lives 1.2 seconds starts to fade at 0.84.
  ps->colorOverLifetime = Gradient({{0, Color::White()}, {1, Color::White()}}, {{0, 1}, {0.7f, 1}, {1, 0}});
  ps->simulationSpace = SimulationSpace::Custom;
  // The camera object must exist before this point, which is why Build creates it first.
  ps->customSpace     = camera;
  // Comes last so that the 42 stars are born with the lifetimes, speeds and sizes set above.
  ps->Emit(42);
}

void WorldFigure() {
  GameObject* train = GameObject::Create("WorldTrain");
  train->transform().SetLocalPosition({-0.85f, -2.55f, 0});
  auto* figure = train->AddComponent<SkeletonRenderer>();
  // The animation state is touched only after a successful load. If the load fails the object
  // stays in the scene without an animation.
  if (figure->Load("skeleton/train/train")) figure->state()->SetAnimation(0, "idle", true);
  // Above the lamp's light at 1 and below the star burst at 20.
  figure->sortingOrder = 5;
}

// The right-hand panel: a title, a row of buttons, a progress bar, a scrolling grid of cards.
void Panel(GameObject* canvas) {
  Image* panel = Picture(canvas, "Panel", "panel", {1, 0.5f}, {-24, 0}, {600, 700});
  GameObject* p = &panel->gameObject();

  Label(p, "Title", "Widgets · Виджеты · Żółw", 40, Alignment::UpperCenter, {0.5f, 1}, {0, -24}, {540, 60})->bold = true;

  RectTransform* row = RectTransform::Create("ButtonRow", p);
  row->PlaceAt({0.5f, 1}, {0, -100}, {540, 96});
  auto* h                   = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  h->spacing                = 12;
  h->childAlignment         = Alignment::MiddleCenter;
  // Without forced expansion the buttons keep their own 168 x 80. Three of them with two gaps of
  // 12 take 528 of the row's 540 pixels.
  h->childForceExpandWidth  = false;
  h->childForceExpandHeight = false;
  const char* names[]       = {"PlayButton", "StopButton", "FadedButton"};
  // Runs parallel to names: entry i of both describes one button, and the loop count must match
  // their length.
  const char* words[]       = {"Play", "Stop", "Off"};
  for (int i = 0; i < 3; ++i) {
    RectTransform* b = RectTransform::Create(names[i], &row->gameObject());
    b->sizeDelta     = {168, 80};
    auto* image      = b->gameObject().AddComponent<Image>();
    image->sprite    = Picture("button");
    auto* button     = b->gameObject().AddComponent<Button>();
    button->pressedScale = 0.92f;
    Label(&b->gameObject(), "Label", words[i], 34, Alignment::MiddleCenter, {0.5f, 0.5f}, {0, 4}, {150, 60})->color =
        Color::White();
    // The handler runs long after this loop has ended, so it holds its own copy of the word.
    std::string word = words[i];
    button->onClick.Subscribe([word] { Log::Info("Showcase button " + word); });
    if (i == 2) {
      // The group's alpha fades the button's picture and its label together; switching off
      // interactable is a separate step.
      b->gameObject().AddComponent<CanvasGroup>()->alpha = 0.4f;
      button->interactable                                = false;
    }
  }

  RectTransform* bar = RectTransform::Create("ProgressBar", p);
  bar->PlaceAt({0.5f, 1}, {0, -214}, {520, 36});
  auto* track   = bar->gameObject().AddComponent<Image>();
  track->sprite = Picture("bar");
  track->color  = {0.85f, 0.85f, 0.9f, 1};
  // The fill has the track's size and centre, so it covers the track exactly and shows 65% of its
  // picture over it.
  Image* fill   = Picture(&bar->gameObject(), "Fill", "bar", {0.5f, 0.5f}, {0, 0}, {520, 36});
  fill->type       = Image::Type::Filled;
  fill->fillAmount = 0.65f;
  fill->color      = {0.36f, 0.77f, 0.42f, 1};

  RectTransform* view = RectTransform::Create("CardsView", p);
  view->PlaceAt({0.5f, 0}, {0, 24}, {540, 400});
  // Cuts the cards off at the view's 540 x 400 edge; the content below is taller than that.
  view->gameObject().AddComponent<RectMask2D>();
  auto* viewBack  = view->gameObject().AddComponent<Image>();
  viewBack->color = {0.97f, 0.9f, 0.78f, 1};
  RectTransform* content = RectTransform::Create("Cards", &view->gameObject());
  // Anchored to both top corners with a width delta of 0, the content is as wide as the view. Its
  // pivot on the top edge makes it start at the first row and extend downwards.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot     = {0.5f, 1};
  // 16 cards in 4 columns make 4 rows: 4 * 150 + 3 * 12 + 2 * 18 = 672, which fits in 680. With a
  // view 400 high that leaves 280 pixels to scroll. More rows need a larger height here.
  content->sizeDelta = {0, 680};
  auto* grid            = content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize        = {120, 150};
  grid->spacing         = {12, 12};
  grid->padding         = {18, 18, 18, 18};
  grid->constraint      = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  for (int i = 0; i < 16; ++i) {
    RectTransform* card = RectTransform::Create("Card" + std::to_string(i), &content->gameObject());
    auto*          img  = card->gameObject().AddComponent<Image>();
    img->sprite         = Picture("card");
    static const Color tints[] = {{1, 1, 1, 1}, {1, 0.8f, 0.8f, 1}, {0.8f, 1, 0.8f, 1}, {1, 0.95f, 0.6f, 1}};
    // The tints repeat every four cards: card 5 takes tints[1], the pink one.
    img->color                 = tints[i % 4];
    std::string name           = card->gameObject().name();
    card->gameObject().AddComponent<Button>()->onClick.Subscribe([name] { Log::Info("Showcase tapped " + name); });
  }
  auto* scroll         = view->gameObject().AddComponent<ScrollRect>();
  scroll->content      = content;
  scroll->horizontal   = false;
  // Clamped keeps the content within its ends, so a drag cannot pull it past the first or last
  // row.
  scroll->movementType = ScrollRect::MovementType::Clamped;
}

// The left-hand column: a figure in the UI, an aspect-kept picture and a raw texture.
void SideColumn(GameObject* canvas) {
  RectTransform* figure = RectTransform::Create("UiTrain", canvas);
  figure->PlaceAt({0, 1}, {40, -40}, {320, 240});
  auto* g = figure->gameObject().AddComponent<SkeletonGraphic>();
  // As in WorldFigure, the state is used only when the skeleton has loaded.
  if (g->Load("skeleton/train/train")) {
    g->state()->SetAnimation(0, "wave", true);
    figure->pivot = {0.5f, 0.08f};
  }
  g->figureScale = 0.9f;
  figure->PlaceAt({0, 1}, {200, -270}, {320, 240});

  Label(canvas, "Caption", "Тягач Gandle · łagodny pociąg", 28, Alignment::MiddleCenter, {0, 1}, {40, -300},
        {320, 48})->outline = 0;

  RectTransform* fitted = RectTransform::Create("FittedStar", canvas);
  fitted->PlaceAt({0, 1}, {40, -350}, {130, 130});
  fitted->gameObject().AddComponent<Image>()->sprite = Picture("star");
  auto* fitter        = fitted->gameObject().AddComponent<AspectRatioFitter>();
  // The width of 130 is kept and the height follows from it; at a ratio of 1 the star is 130 x
  // 130.
  fitter->aspectMode  = AspectRatioFitter::AspectMode::WidthControlsHeight;
  fitter->aspectRatio = 1;

  auto stripes = Texture::Create(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      stripes->SetPixel(x, y, ((x + y) / 8) % 2 ? Color{0.94f, 0.36f, 0.36f, 1} : Color{1, 0.96f, 0.88f, 1});
  // One Apply after the loops covers all 4096 pixels at once.
  stripes->Apply();
  RectTransform* raw = RectTransform::Create("RawStripes", canvas);
  raw->PlaceAt({0, 1}, {190, -350}, {130, 130});
  raw->gameObject().AddComponent<RawImage>()->texture = stripes;
}

void Build(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = cam->AddComponent<Camera>();
  camera->orthographicSize = 3.75f;
  camera->backgroundColor  = {0.49f, 0.78f, 0.95f, 1};

  GameObject* ground = GameObject::Create("Ground");
  // At z = 2 the ground lies farther from the camera, at z = -10, than the lamp and the train at
  // 0.
  ground->transform().SetLocalPosition({0, -3.2f, 2});
  ground->AddComponent<SpriteRenderer>()->sprite = Picture("ground");

  SignalLamp();
  WorldFigure();
  StarBurst(cam);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Panel(canvas);
  SideColumn(canvas);
  // Written last, so this line in the log means that the whole scene was built.
  Log::Info("Showcase ready");
}

}  // namespace

// Only stores the builder under its name. Call it before starting the application with kScene as
// the first scene.
void Register() { SceneManager::Register(kScene, Build); }

}  // namespace showcase
