// Builds "Washing": the camera, one canvas with the wash shed, the train and its three grime
// layers, the stage effects, the areas, the tool bar, the tool pictures and their effects and
// the hint hand, then the controller with the game's values.
#include "games/washing/washing_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/washing/controller.h"
#include "games/washing/drag_area.h"
#include "games/washing/scene_parts.h"
#include "games/washing/tool.h"
#include "level/overlay_particles.h"

namespace Washing {

namespace SceneParts {

const std::vector<Stage>& Stages() {
  static const std::vector<Stage> stages{
      {"hose", "tool_hose", {0.18f, 0.75f}, {0, 75}, {740, 430}, "washingHose", "washSpray"},
      {"soap", "tool_sponge", {0.52f, 0.44f}, {30, 125}, {560, 270}, "washingSoap", "washSoap"},
      {"brush", "tool_brush", {0.5f, 0.16f}, {0, -65}, {760, 160}, "washingBrush", "washBrush"},
      {"rinse", "tool_hose", {0.18f, 0.75f}, {0, 75}, {740, 430}, "washingRinse", "washSpray"},
      {"polish", "tool_polish", {0.15f, 0.73f}, {190, 95}, {360, 320}, "washingPolish", "washPolish"},
      {"rub", "tool_cloth", {0.52f, 0.47f}, {0, 75}, {740, 430}, "washingRub", "washRub"},
  };
  return stages;
}

engine::AnimationCurve Smooth(const std::vector<std::pair<float, float>>& keys) {
  std::vector<engine::Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back(engine::Keyframe::Auto(t, v));
  return engine::AnimationCurve(std::move(frames));
}

}  // namespace SceneParts

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using namespace SceneParts;

const engine::Color kWall{0.75f, 0.9f, 0.97f, 1};  // behind everything, never seen

// The canvas's size on this screen: the reference area always fits (the canvas's Expand mode).
Vec2 CanvasSize() {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  const float scale = std::min(w / engine::Screen::kReferenceWidth, h / engine::Screen::kReferenceHeight);
  return {w / scale, h / scale};
}

// A camera whose world unit is a hundred canvas units, centred on the canvas's centre.
void MainCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  object->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = object->AddComponent<engine::Camera>();
  camera->orthographicSize = CanvasSize().y / (2 * kUnitsPerWorld);
  camera->backgroundColor  = kWall;
}

RectTransform* Layer(const std::string& name, GameObject* parent) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent();
  return rt;
}

engine::Image* Picture(const std::string& name, GameObject* parent, const std::string& art, Vec2 at, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt({0.5f, 0.5f}, at, size);
  auto* image          = rt->gameObject().AddComponent<engine::Image>();
  image->sprite        = engine::Resources::LoadSprite(kArt + art);
  image->raycastTarget = false;
  return image;
}

// The particles of every emitter under source, drawn at this place among the canvas's layers.
void Particles(const std::string& name, GameObject* parent, GameObject& source) {
  RectTransform* rt = Layer(name, parent);
  rt->gameObject().AddComponent<ParticlesGraphic>()->source = &source;
}

using StageCallback = void (Controller::*)(DragArea&);
constexpr StageCallback kCallbacks[] = {
    &Controller::CallbackAreaManguera1, &Controller::CallbackAreaEnjabonar, &Controller::CallbackAreaCepillar,
    &Controller::CallbackAreaManguera2, &Controller::CallbackAreaAbrillantar, &Controller::CallbackAreaFrotar,
};

// The area of stage k, bound to the controller: its effect and the hint hand on the drag's
// begin and end, its stage operation on every movement.
GameObject* Area(int k, const Stage& stage, GameObject* parent, Controller* game) {
  RectTransform* rt = RectTransform::Create("WashArea", parent);
  rt->PlaceAt({0.5f, 0.5f}, stage.areaCentre, stage.areaSize);
  auto* image  = rt->gameObject().AddComponent<engine::Image>();
  image->color = {1, 1, 1, 0};  // unseen, but it takes the finger
  auto* area   = rt->gameObject().AddComponent<DragArea>();
  engine::Handle<Controller> self(game);
  auto call = [self](void (Controller::*op)()) {
    return [self, op](DragArea&) {
      if (Controller* c = self.Get()) (c->*op)();
    };
  };
  area->methodBegin = {call(&Controller::CallbackAreaBegin), call(&Controller::CallbackAreaStopAnimControl)};
  area->methodEnd   = {call(&Controller::CallbackAreaEnd)};
  const StageCallback op = kCallbacks[k];
  area->methodDrag = {[self, op](DragArea& a) {
    if (Controller* c = self.Get()) (c->*op)(a);
  }};
  return &rt->gameObject();
}

}  // namespace

void BuildScene(engine::Scene&) {
  MainCamera();
  // Set up switched off: the controller wakes, and takes its fields, once everything is there.
  GameObject* root = GameObject::Create("WashingController");
  root->SetActive(false);
  auto* game = root->AddComponent<Controller>();

  GameObject* stageEffects = GameObject::Create("StageEffects");
  GameObject* toolEffects  = GameObject::Create("ToolEffects");

  GameObject* canvas = &GameObject::Create("WashingCanvas")->AddComponent<engine::Canvas>()->gameObject();
  Picture("WashBay", canvas, "wash_bay", {0, 0}, kBackdropSize);
  Picture("Train", canvas, "train", kTrainCentre, kTrainSize);
  game->mateImage   = Picture("Matte", canvas, "grime_matte", kTrainCentre, kTrainSize);
  game->dirtImage   = Picture("Dirt", canvas, "grime_dirt", kTrainCentre, kTrainSize);
  game->stainsImage = Picture("Stains", canvas, "grime_stains", kTrainCentre, kTrainSize);
  Particles("StageEffectsLayer", canvas, *stageEffects);

  GameObject* areas = &Layer("Areas", canvas)->gameObject();
  RectTransform* bar = RectTransform::Create("ToolBar", canvas);
  bar->PlaceAt({0.5f, 0.5f}, kBarCentre, kBarSize);
  auto* shelf          = bar->gameObject().AddComponent<engine::Image>();
  shelf->sprite        = engine::Resources::LoadSprite(kArt + "toolbar");
  shelf->raycastTarget = false;
  RectTransform* rest = RectTransform::Create("ToolRest", canvas);
  rest->PlaceAt({0.5f, 0.5f}, kToolRest, {kToolSize, kToolSize});

  const std::vector<Stage>& stages = Stages();
  for (int k = 0; k < int(stages.size()); ++k) {
    const Stage& stage = stages[std::size_t(k)];
    game->goAreas.emplace_back(Area(k, stage, areas, game));
    Tool* tool = ToolIcon(k, stage, *bar);
    tool->gameObject().AddComponent<engine::Button>()->onClick.Subscribe([self = engine::Handle<Controller>(game), k] {
      if (Controller* c = self.Get()) c->ToolPressed(k);
    });
    game->tools.emplace_back(tool);
    game->transformTools.emplace_back(ToolPicture(k, stage, *rest));
    game->toolParticles.emplace_back(ToolEffect(k, *toolEffects));
    game->goParticles.emplace_back(StageEffect(k, *stageEffects));
    game->audiosActions.push_back(engine::Resources::LoadClip(std::string("Narrations/br/") + stage.narration));
    game->toolSounds.push_back(engine::Resources::LoadClip(std::string("Sounds/") + stage.sound));
    game->stageNames.emplace_back(stage.name);
  }
  game->shine = Shine(*stageEffects);
  Particles("ToolEffectsLayer", canvas, *toolEffects);
  game->handAnimControl = HintHand(*Layer("HandLayer", canvas));

  game->train            = Level::Train::Varrow;
  game->backgroundSound  = engine::Resources::LoadClip("Music/washing");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionWashing");
  game->shineSound       = engine::Resources::LoadClip("Sounds/washShine");
  root->SetActive(true);
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Washing
