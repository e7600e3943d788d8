// The world of "Racing": the camera riding with Varrow, four layers of scenery that scroll by at
// their own pace, the two tracks, Varrow and the rival with their wheels turning, the finish line
// with its flag.
#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "games/racing/controller.h"
#include "games/racing/parallax_layer.h"
#include "games/racing/racing_scene.h"
#include "games/racing/racing_train.h"
#include "games/racing/rolling_wheels.h"
#include "games/racing/scene_parts.h"

namespace Racing {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const engine::Color kSky{0.49f, 0.78f, 0.95f, 1};

// Drawing orders, back to front.
constexpr int kCloudsOrder    = -90;
constexpr int kFarHillsOrder  = -80;
constexpr int kNearHillsOrder = -70;
constexpr int kGroundOrder    = -50;
constexpr int kFinishOrder    = -40;
constexpr int kPoleOrder      = -30;
constexpr int kRivalOrder     = 10;
constexpr int kSteamOrder     = 15;
constexpr int kVarrowOrder    = 20;

// One scenery layer: its picture, the world y of the tile's bottom edge, its pixels a unit and
// how much of the camera's movement it follows.
struct Layer {
  const char* name;
  const char* art;
  float       bottom;
  float       pixelsPerUnit;
  float       follow;
  int         order;
};
constexpr Layer kLayers[] = {
    {"Clouds", "clouds", 1.4f, 100, 0.9f, kCloudsOrder},
    {"FarHills", "hills_far", 1.0f, 150, 0.75f, kFarHillsOrder},
    {"NearHills", "hills_near", 1.0f, 150, 0.45f, kNearHillsOrder},
    {"Ground", "ground", 1.4f - 6, 100, 0, kGroundOrder},  // the tile's top at y 1.4
};

// The trains at half the figures' own size: Varrow is then about 2.6 units long, his nose 1.28
// units ahead of the figure's origin. A train's own origin is its nose.
constexpr float kTrainScale   = 0.5f;
constexpr float kVarrowNose   = 1.28f;       // world units from Varrow's middle to its nose
constexpr Vec2  kChimneyTop{-0.85f, 1.5f};   // from Varrow's nose
constexpr float kBobHeight    = 0.03f;       // the rival's chuffing bob
constexpr float kVarrowWheel  = 0.22f;       // radius of his big wheels, world units
constexpr float kVarrowSmall  = 0.15f;       // of the pony and tender wheels
constexpr const char* kVarrowBig[]    = {"wheel_1", "wheel_2", "wheel_3"};
constexpr const char* kVarrowLittle[] = {"pony_wheel", "tender_wheel_1", "tender_wheel_2"};
// The rival's wheels in its picture's pixels from its nose: hub x, hub y, radius.
constexpr engine::Vec3 kRivalWheels[] = {{-404, 52, 48}, {-286, 44, 40}, {-184, 44, 40}, {-76, 34, 30}};
constexpr float        kRivalWheelArt = 48;  // the radius rival_wheel is drawn at

// The finish line's band from just above the far track to below the near one.
constexpr float kFinishTop  = 1.0f;
constexpr float kPoleFoot   = 1.25f;  // behind the far track
constexpr float kFlagSwing  = 7;      // degrees either way

GameObject* SpriteAt(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> art, Vec3 at,
                     int order) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition(at);
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = std::move(art);
  renderer->sortingOrder = order;
  return object;
}

// A looping swing of one property between two values.
void Swing(GameObject& object, engine::AnimatedProperty property, float from, float to, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>("Swing");
  clip->SetCurve("", property,
                 engine::AnimationCurve({engine::Keyframe::Auto(0, from), engine::Keyframe::Auto(seconds / 2, to),
                                         engine::Keyframe::Auto(seconds, from)}));
  clip->loop = true;
  object.AddComponent<engine::Animator>()->AddState("Swing", clip).loop = true;
}

void Scenery(float halfWidth) {
  for (const Layer& l : kLayers) {
    GameObject* row   = GameObject::Create(l.name);
    auto*       layer = row->AddComponent<ParallaxLayer>();
    layer->follow     = l.follow;
    std::shared_ptr<engine::Sprite> art = Art(l.art, {0, 0}, l.pixelsPerUnit);
    if (!art) continue;
    layer->tileWidth = art->worldSize().x;
    for (int i = 0; i < ParallaxLayer::TilesFor(halfWidth, layer->tileWidth); ++i)
      layer->tiles.emplace_back(SpriteAt(std::string(l.name) + std::to_string(i), row, art, {0, l.bottom, 0}, l.order));
  }
}

// Varrow, the child's train, on the near track; the camera rides with him until the finish.
RacingTrain* Varrow(Controller& game, Vec2 canvas) {
  GameObject* train = GameObject::Create("Varrow");
  train->transform().SetLocalPosition({kStartX, kNearRailY, 0});
  auto* racer = train->AddComponent<RacingTrain>();

  GameObject* body = GameObject::Create("Figure", train);
  body->transform().SetLocalPosition({-kVarrowNose, 0, 0});
  auto* figure          = body->AddComponent<engine::SkeletonRenderer>();
  figure->pixelsPerUnit = 100 / kTrainScale;
  figure->sortingOrder  = kVarrowOrder;
  if (figure->Load("Trains/Varrow/Varrow")) figure->state()->SetAnimation(0, "idle", true);
  auto* wheels   = train->AddComponent<RollingWheels>();
  wheels->figure = figure;
  for (const char* bone : kVarrowBig) wheels->bones.push_back({bone, kVarrowWheel});
  for (const char* bone : kVarrowLittle) wheels->bones.push_back({bone, kVarrowSmall});

  GameObject* steam = GameObject::Create("BoostSteam", train);
  steam->transform().SetLocalPosition({kChimneyTop.x, kChimneyTop.y, 0});
  auto* puffs            = steam->AddComponent<engine::ParticleSystem>();
  puffs->sprite          = Art("puff");
  puffs->sortingOrder    = kSteamOrder;
  puffs->playOnAwake     = false;
  puffs->looping         = false;
  puffs->rateOverTime    = 0;
  puffs->startLifetime   = {0.9f, 1.4f};
  puffs->startSpeed      = {0.6f, 1.4f};
  puffs->startSize       = {0.35f, 0.6f};
  puffs->startRotation   = {-20, 20};
  puffs->shape.type      = engine::EmitShape::Cone;
  puffs->shape.direction = 110;  // up and back, as the train runs away from its steam
  puffs->shape.spread    = 50;
  puffs->simulationSpace = engine::SimulationSpace::World;
  puffs->sizeOverLifetime  = engine::AnimationCurve::Linear(0, 0.6f, 1, 1.6f);
  puffs->colorOverLifetime = engine::Gradient({}, {{0, 1}, {0.6f, 0.9f}, {1, 0}});
  game.boostSteam          = puffs;

  GameObject* eye = GameObject::Create("Main Camera", train);
  const float size = canvas.y / 200;
  eye->transform().SetLocalPosition({kCameraLead, kViewBottom + size - kNearRailY, -10});
  auto* camera             = eye->AddComponent<engine::Camera>();
  camera->orthographicSize = size;
  camera->backgroundColor  = kSky;
  return racer;
}

RacingTrain* Rival() {
  GameObject* train = GameObject::Create("Rival");
  train->transform().SetLocalPosition({kStartX, kFarRailY, 0});
  auto*       racer = train->AddComponent<RacingTrain>();
  GameObject* body  = SpriteAt("Figure", train, Art("rival", {1, 0}, 100 / kTrainScale), {}, kRivalOrder);
  Swing(*body, engine::AnimatedProperty::PositionY, 0, kBobHeight, 0.5f);
  auto*                           wheels = train->AddComponent<RollingWheels>();
  std::shared_ptr<engine::Sprite> art    = Art("rival_wheel", {0.5f, 0.5f}, 100 / kTrainScale);
  const float                     toWorld = kTrainScale / 100;
  for (const Vec3 w : kRivalWheels) {
    GameObject* wheel = SpriteAt("Wheel", body, art, {w.x * toWorld, w.y * toWorld, 0}, kRivalOrder + 1);
    wheel->transform().SetLocalScale({w.z / kRivalWheelArt, w.z / kRivalWheelArt, 1});
    wheels->wheels.push_back({wheel, w.z * toWorld});
  }
  return racer;
}

GameObject* FinishLine() {
  GameObject* line = GameObject::Create("FinishLine");
  line->transform().SetLocalPosition({kFinishX, 0, 0});
  SpriteAt("Band", line, Art("finish_line", {0.5f, 1}), {0, kFinishTop, 0}, kFinishOrder);
  SpriteAt("Pole", line, Art("flag_pole", {0.5f, 0}, 150), {0, kPoleFoot, 0}, kPoleOrder);
  GameObject* flag = SpriteAt("Flag", line, Art("flag", {0.05f, 0.9f}, 150), {0.1f, kPoleFoot + 2.05f, 0}, kPoleOrder);
  Swing(*flag, engine::AnimatedProperty::RotationZ, -kFlagSwing, kFlagSwing, 1.2f);
  return line;
}

}  // namespace

std::shared_ptr<engine::Sprite> Art(const std::string& name, Vec2 pivot, float pixelsPerUnit) {
  std::shared_ptr<engine::Texture> texture = engine::Resources::LoadTexture("games/racing/" + name);
  return texture ? engine::Sprite::CreateWhole(texture, pivot, pixelsPerUnit) : nullptr;
}

Vec2 CanvasSize() {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  const float scale = std::min(w / float(engine::Screen::kReferenceWidth), h / float(engine::Screen::kReferenceHeight));
  return {w / scale, h / scale};
}

void BuildWorld(Controller& game, Vec2 canvas) {
  Scenery(canvas.x / 200);
  game.player     = Varrow(game, canvas);
  game.enemy      = Rival();
  game.finishLine = FinishLine();
}

}  // namespace Racing
