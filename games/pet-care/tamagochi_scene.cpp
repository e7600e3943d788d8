// Builds "Tamagochi": the garden, Varrow watching, the dog's three figures, the bowl, one
// object per care step (its target ring and collider, its effect), the tool under the finger,
// the tool bar on a canvas, the star wallet and the controller with the game's values.
#include "games/pet-care/tamagochi_scene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider2d.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/pet-care/action_step.h"
#include "games/pet-care/controller.h"
#include "games/pet-care/step_drag_relay.h"
#include "games/pet-care/steps.h"
#include "games/pet-care/target_marker.h"
#include "games/pet-care/tool_selection_item.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace Tamagochi {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kArt = "games/pet-care/";
// A picture 500 pixels wide is thus 2.5 world units wide.
constexpr float       kArtPixelsPerUnit = 200;  // the art is drawn at twice its size on the reference screen

// Step targets and the bone gift are placed relative to this point, so they move along with the
// dog.
const Vec3 kDogFeet{-0.6f, -1.75f, 0};  // the dog's origin, world units
const Vec3 kVarrowAt{4.7f, -1.05f, 1};
constexpr float kVarrowScale = 0.55f;
// FoodStep's target, {3.0, 0.3} from the dog's feet, falls at {2.4, -1.45}, just over the bowl.
// The bowl does not follow kDogFeet, so moving either one means adjusting that target.
const Vec3 kBowlAt{2.4f, -1.5f, 0};

// Higher orders are drawn over lower ones, ending with the tool on top. The full bowl uses
// kBowlOrder + 1, so the gap below kDogOrder has to stay.
constexpr int kBackgroundOrder = -100;
constexpr int kHostOrder       = -20;
constexpr int kBowlOrder       = -5;
constexpr int kDogOrder        = 0;
constexpr int kGiftOrder       = 5;
constexpr int kTargetOrder     = 10;
constexpr int kEffectOrder     = 40;
constexpr int kToolOrder       = 50;

// Tool bar, canvas units.
constexpr float kButtonSize   = 124;
// Centre to centre, which leaves 16 units between buttons of 124.
constexpr float kButtonStep   = 140;
constexpr float kIconSize     = 100;
constexpr float kBarHeight    = 160;
constexpr float kBarFromBottom = 6;

constexpr float kToolScale = 0.85f;  // the tool under the finger

// Gives null when the texture does not load; callers pass that on as an empty picture, and Step
// has a fallback size for its ring.
std::shared_ptr<engine::Sprite> Art(const std::string& name) {
  std::shared_ptr<engine::Texture> texture = engine::Resources::LoadTexture(kArt + name);
  return texture ? engine::Sprite::CreateWhole(texture, {0.5f, 0.5f}, kArtPixelsPerUnit) : nullptr;
}

// A null parent makes a top-level object, and at is then its world position.
engine::SpriteRenderer* Picture(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> art,
                                Vec3 at, int order) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition(at);
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = std::move(art);
  renderer->sortingOrder = order;
  return renderer;
}

// The whole reference screen stays in view; a wider or taller screen sees more garden.
engine::Camera* MainCamera() {
  const float aspect = float(engine::Screen::width()) / float(engine::Screen::height());
  // Dividing by 200 is half of the reference size at 100 pixels per unit. The second term is the
  // half height that fits the reference width. For a reference of 1000 by 500, an aspect of 2
  // gives 2.5 for both; at 1.25 the second is 4 and wins, so the sides are not cut off.
  const float half   = std::max(engine::Screen::kReferenceHeight / 200.0f, engine::Screen::kReferenceWidth / 200.0f / aspect);
  GameObject* object = GameObject::Create("Main Camera");
  object->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = object->AddComponent<engine::Camera>();
  camera->orthographicSize = half;
  camera->backgroundColor  = {0.49f, 0.76f, 0.35f, 1};
  return camera;
}

void Garden(const engine::Camera& camera) {
  auto* back = Picture("Garden", nullptr, engine::Resources::LoadSprite(std::string(kArt) + "background"), {0, 0, 5},
                       kBackgroundOrder);
  // Without a picture there is no size to divide by below.
  if (!back->sprite) return;
  const float aspect = float(engine::Screen::width()) / float(engine::Screen::height());
  const Vec2  seen{2 * camera.orthographicSize * aspect, 2 * camera.orthographicSize};
  const Vec2  art   = back->sprite->worldSize();
  // The larger ratio covers both directions, and 1 keeps the art from shrinking. A view of 16 by 9
  // over art of 12.8 by 8 gives 1.25 and 1.125, so the scale is 1.25.
  const float scale = std::max({1.0f, seen.x / art.x, seen.y / art.y});
  back->transform().SetLocalScale({scale, scale, 1});
}

void Varrow() {
  GameObject* object = GameObject::Create("Host");
  object->transform().SetLocalPosition(kVarrowAt);
  object->transform().SetLocalScale({kVarrowScale, kVarrowScale, 1});
  auto* figure         = object->AddComponent<engine::SkeletonRenderer>();
  figure->sortingOrder = kHostOrder;
  figure->flipX        = true;  // looking at the dog
  // The animation state is touched only when the skeleton has loaded.
  if (figure->Load("Trains/Varrow/Varrow")) figure->state()->SetAnimation(0, "idle", true);
}

GameObject* Dogs() {
  GameObject* parent = GameObject::Create("Dog");
  parent->transform().SetLocalPosition(kDogFeet);
  // The order of these names fixes what dogIndex means: 0 is Dog01, 1 is Dog02 and 2 is Dog03.
  for (const char* name : {"Dog01", "Dog02", "Dog03"}) {
    GameObject* child = GameObject::Create(name, parent);
    auto* figure         = child->AddComponent<engine::SkeletonRenderer>();
    figure->sortingOrder = kDogOrder;
    figure->Load(std::string(kArt) + "dog/" + name);
    // The figures stay hidden until AnimateDog shows one of them.
    child->SetActive(false);
  }
  return parent;
}

// The function has the same name as the enum, so the parameter's type needs its namespace. Inside,
// Effect::Hearts still finds the enum, because a name before :: is looked up without regard to
// functions.
engine::ParticleSystem* Effect(GameObject* parent, Tamagochi::Effect kind) {
  GameObject* object = GameObject::Create("Effect", parent);
  auto* ps              = object->AddComponent<engine::ParticleSystem>();
  ps->sortingOrder      = kEffectOrder;
  // ActionStep decides when the effect plays, so it must not start by itself.
  ps->playOnAwake       = false;
  ps->looping           = true;
  ps->duration          = 1;
  ps->rateOverTime      = 22;
  ps->startLifetime     = {0.6f, 1.0f};
  ps->startSpeed        = {1.0f, 2.4f};
  ps->startSize         = {0.22f, 0.4f};
  ps->startRotation     = {-20, 20};
  ps->shape.type        = engine::EmitShape::Circle;
  ps->shape.radius      = 0.35f;
  ps->gravityModifier   = 0;
  // Particles already released stay where they are in the garden while the tool carries the
  // emitter on.
  ps->simulationSpace   = engine::SimulationSpace::World;
  ps->sizeOverLifetime  = engine::AnimationCurve::Linear(0, 1, 1, 0.6f);
  // Opaque for the first 70 percent of a particle's life, then faded out to nothing at its end.
  ps->colorOverLifetime = engine::Gradient({}, {{0, 1}, {0.7f, 1}, {1, 0}});
  // The values above are shared defaults; a kind sets only its picture and what differs.
  switch (kind) {
    case Effect::Hearts:
      ps->sprite          = Art("heart");
      ps->gravityModifier = -0.08f;  // hearts float up
      break;
    case Effect::Drops:
      ps->sprite          = Art("drop");
      ps->rateOverTime    = 60;
      ps->gravityModifier = 0.35f;
      ps->startSize       = {0.25f, 0.42f};
      break;
    case Effect::Bubbles:
      ps->sprite          = Art("bubble");
      ps->gravityModifier = -0.05f;
      ps->startSpeed      = {0.5f, 1.4f};
      ps->startLifetime   = {0.9f, 1.5f};
      break;
    case Effect::Sparkles:
      ps->sprite          = Art("sparkle");
      ps->angularVelocity = {-160, 160};
      break;
  }
  object->SetActive(false);
  return ps;
}

// Builds one step with its ring, collider and effect. dragNeeded is converted from reference
// pixels to this screen's: 900 / 100 is 9 world units, which at 80 pixels per unit makes 720
// pixels.
ActionStep* Step(int index, const StepSetup& s, GameObject* root, GameObject* completion, float screenPixelsPerUnit) {
  GameObject* object = GameObject::Create(s.name, root);
  auto* step        = object->AddComponent<ActionStep>();
  // Must be the step's index in actionSteps, because a drop compares it with the controller's
  // active_id.
  step->id          = index;
  step->actionType  = s.type;
  step->toolSprite  = Art("tools/" + s.tool);
  // Measured in the garden's units, so a rub is the same strokes over the dog on every screen.
  step->dragNeeded  = s.dragNeeded / 100 * screenPixelsPerUnit;
  step->stayNeeded  = s.stayNeeded;
  step->soundStart  = engine::Resources::LoadClip("Sounds/" + s.soundStart);
  step->soundEnd    = engine::Resources::LoadClip("Sounds/" + s.soundEnd);
  step->instruction = engine::Resources::LoadClip("Narrations/br/" + s.instruction);
  step->dogIndex    = s.dogIndex;
  step->dogAnimation = s.dogAnimation;
  step->dogLoop      = s.dogLoop;
  step->idleDog      = s.idleDog;
  step->dogLoopTime  = s.dogLoopTime;
  step->endWait      = s.endWait;
  step->completionImage = completion;

  // Used as a local position for the ring and as a world position for the effect. The two agree
  // only while the Steps object and the step's own object stay at the origin.
  const Vec3 at = kDogFeet + Vec3{s.target.x, s.target.y, 0};
  auto* ring = Picture("Target", object, Art("target"), at, kTargetOrder);
  // The fallback keeps the division below valid when the ring's picture is missing, so the target
  // area still gets its size.
  const Vec2 ringArt = ring->sprite ? ring->sprite->worldSize() : Vec2{1.5f, 1.5f};
  // The ring fits the shorter side of the area. For 1.9 by 1.3 and a ring 1.5 wide the scale is
  // about 0.87; the collider is then about 2.19 by 1.5 in local units, which scales back to 1.9 by
  // 1.3.
  const float scale  = std::min(s.targetSize.x, s.targetSize.y) / ringArt.x;
  ring->transform().SetLocalScale({scale, scale, 1});
  ring->color = {1, 1, 1, 0.7f};
  ring->gameObject().AddComponent<TargetMarker>()->baseScale = scale;
  // The collider is sized in the ring's scaled space.
  ring->gameObject().AddComponent<engine::BoxCollider2D>()->size = {s.targetSize.x / scale, s.targetSize.y / scale};

  // A child of the step's object and not of the ring, so the ring's scale does not reach the
  // particles.
  engine::ParticleSystem* effect = Effect(object, s.effect);
  effect->transform().SetPosition(at);
  step->particles = effect;
  return step;
}

engine::Image* UiImage(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> sprite, Vec2 anchor,
                       Vec2 position, Vec2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  rt->pivot         = {0.5f, 0.5f};
  auto* image       = rt->gameObject().AddComponent<engine::Image>();
  image->sprite     = std::move(sprite);
  image->preserveAspect = true;
  // Off by default so that the bar and the icons do not take the presses meant for a button;
  // ToolButton turns it on for the button itself.
  image->raycastTarget  = false;
  return image;
}

ToolSelectionItem* ToolButton(int index, const StepSetup& s, GameObject* bar, ActionStep* step, int count) {
  // Centres the row on the bar: with seven buttons, index 0 lies at -420, index 3 at 0 and index 6
  // at 420.
  const float x = (float(index) - float(count - 1) / 2) * kButtonStep;
  engine::Image* button = UiImage("Tool" + std::to_string(index), bar, Art("button"), {0.5f, 0.5f}, {x, 4},
                                  {kButtonSize, kButtonSize});
  button->raycastTarget = true;
  button->alphaHitTestMinimumThreshold = 0.1f;  // the round button, not its square
  UiImage("Icon", &button->gameObject(), Art("tools/" + s.tool), {0.5f, 0.5f}, {0, 6}, {kIconSize, kIconSize});
  auto* item = button->gameObject().AddComponent<ToolSelectionItem>();  // after its icon: it takes both images
  // Sits on the button because the held pointer's drag events come to the object that was pressed.
  button->gameObject().AddComponent<StepDragRelay>()->step = step;
  return item;
}

}  // namespace

void BuildScene(engine::Scene&) {
  // Set up switched off: the controller wakes, and takes its fields, once everything is there.
  GameObject* root = GameObject::Create("PetCareController");
  root->SetActive(false);
  auto* game = root->AddComponent<Controller>();

  engine::Camera* camera = MainCamera();
  Garden(*camera);
  Varrow();
  game->dogParent = Dogs();

  Picture("Bowl", nullptr, Art("bowl_empty"), kBowlAt, kBowlOrder);
  // Lies exactly over the empty bowl and one order above it, so showing it as FoodStep's
  // completion picture fills the bowl.
  auto* full = Picture("BowlFull", nullptr, Art("bowl_full"), kBowlAt, kBowlOrder + 1);
  full->gameObject().SetActive(false);
  auto* gift = Picture("BoneGift", nullptr, Art("tools/bone"), kDogFeet + Vec3{0.05f, 0.12f, 0}, kGiftOrder);
  gift->transform().SetLocalScale({0.6f, 0.6f, 1});
  gift->gameObject().SetActive(false);

  // Starts without a picture; a step puts its toolSprite here when its drag starts.
  auto* tool = Picture("Tool", nullptr, nullptr, {0, 0, -1}, kToolOrder);
  tool->transform().SetLocalScale({kToolScale, kToolScale, 1});
  game->tool = &tool->gameObject();

  auto* canvas = GameObject::Create("PetCareCanvas")->AddComponent<engine::Canvas>();
  // The width is 140 * 7 + 60 = 1040. Seven buttons take 964 of it, leaving 38 at either end. The
  // 7 is written out, so a change in the number of steps has to be made here too.
  engine::Image* bar = UiImage("ToolBar", &canvas->gameObject(), Art("toolbar"), {0.5f, 0},
                               {0, kBarFromBottom + kBarHeight / 2}, {kButtonStep * 7 + 60, kBarHeight});
  bar->rectTransform().pivot = {0.5f, 0.5f};
  // The bar fills its whole box, unlike the other pictures, which keep their proportions.
  bar->preserveAspect        = false;

  GameObject* steps = GameObject::Create("Steps");
  const std::vector<StepSetup>& setups = Steps();
  for (int i = 0; i < int(setups.size()); ++i) {
    // Matched by the names in the step table, so renaming either step there loses its picture
    // without an error.
    GameObject* completion = setups[std::size_t(i)].name == "FoodStep"   ? &full->gameObject()
                             : setups[std::size_t(i)].name == "BoneStep" ? &gift->gameObject()
                                                                         : nullptr;
    ActionStep* step = Step(i, setups[std::size_t(i)], steps, completion, camera->pixelsPerUnit());
    // The three lists grow together, so i means the same step in each. Playing the steps in
    // another order needs a change only to stepOrder.
    game->actionSteps.emplace_back(step);
    game->tools.emplace_back(ToolButton(i, setups[std::size_t(i)], &bar->gameObject(), step, int(setups.size())));
    game->stepOrder.push_back(i);
  }

  GameObject* purse = GameObject::Create("Wallet");
  // Controller::endStep sends its stars through the wallet, starting from the button just used.
  purse->AddComponent<Wallet>()->particlesTemplate = MakeStarEmitterTemplate(purse);

  game->train            = Level::Train::Varrow;
  game->backgroundSound  = engine::Resources::LoadClip("Music/petCare");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionPetCare");
  game->sleepAudio       = engine::Resources::LoadClip("Narrations/br/sleepPetCare");
  // Comes last, after the lists and sounds are filled in, since the controller starts working from
  // here.
  root->SetActive(true);
}

// Ties the scene's name to its builder; it has to run before the scene is asked for by name, as
// Restart2 does.
void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Tamagochi
