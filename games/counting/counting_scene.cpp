// Builds "Counting": the camera and the station, the train (Gandle pulling three carriages of
// three windows each), the answer buttons, progress bar and tutorial hand on a canvas, the star
// wallet and the controller with the game's values.
#include "games/counting/counting_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/counting/art.h"
#include "games/counting/controller.h"
#include "games/counting/rolling_wheel.h"
#include "level/hand.h"
#include "level/hand_prefab.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace Counting {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Passengers: animals and people a small child names at once.
constexpr const char* kPassengers[] = {"cat", "dog", "rabbit", "bear", "pig",
                                       "frog", "girl", "boy", "grandma", "grandpa"};
constexpr const char* kCarriages[] = {"carriage_purple", "carriage_yellow", "carriage_red"};

// Drawing orders, back to front.
constexpr int kStationOrder   = -100;
constexpr int kInsideOrder    = 0;
constexpr int kPassengerOrder = 1;
constexpr int kBodyOrder      = 2;
constexpr int kWheelOrder     = 3;

// The train, in world units along the rail (carriage art: 3 x 2 units, windows 0.95 apart).
constexpr float kCarriagePitch   = 3.0f;
constexpr float kFirstCarriageX  = -4.6f;           // the last carriage's middle
constexpr float kLocoX           = 4.4f;            // Gandle's origin
constexpr float kLocoScale       = 0.62f;           // of the figure's own size
constexpr float kWindowsX[]      = {-0.95f, 0, 0.95f};
constexpr float kWindowY         = 1.02f;           // a passenger's middle above the rail
constexpr float kWheelsX[]       = {-0.95f, -0.45f, 0.45f, 0.95f};
constexpr float kWheelY          = 0.25f;
constexpr float kWheelRadius     = 0.24f;
constexpr float kOutOfSight      = 0.3f;            // beyond the screen's edge at the start
constexpr float kStationRailFrom = 552.0f / 1000;   // the rail in the station picture, from its top
constexpr Vec2  kStationUnits{17, 10};

// The canvas (reference units).
constexpr Vec2  kBarSize{480, 52};
constexpr float kBarFromTop  = 50;
constexpr float kButtonSize  = 180;
constexpr float kNumberSize  = 124;
constexpr float kButtonsGap  = 230;   // between the buttons' middles
constexpr float kButtonsUp   = 118;   // the buttons' middles above the bottom edge
const engine::Color kGandleTeal{0.18f, 0.77f, 0.71f, 1};
const engine::Color kSky{0.49f, 0.78f, 0.95f, 1};

// Game values.
constexpr int   kLifes                 = 5;  // right answers that finish the game
constexpr int   kMaxCount              = 9;
constexpr int   kCorrectAnswerPoints   = 10;
constexpr float kTrainSpeed            = 6;
constexpr float kTrainWaitTime         = 4;
constexpr float kWaitTimeBetweenTrains = 1;

Vec2 ScreenSize() { return {float(engine::Screen::width()), float(engine::Screen::height())}; }

float VisibleHalfWidth(Vec2 screen) { return CameraSize(screen) * screen.x / std::max(screen.y, 1.0f); }

engine::SpriteRenderer* SpriteAt(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> art,
                                 Vec3 at, int order) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition(at);
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = std::move(art);
  renderer->sortingOrder = order;
  return renderer;
}

void MainCamera(Vec2 screen) {
  GameObject* object = GameObject::Create("Main Camera");
  auto*       camera = object->AddComponent<engine::Camera>();
  camera->orthographicSize = CameraSize(screen);
  camera->backgroundColor  = kSky;
}

// The station, grown about the rail where a screen is wider or taller than the picture.
void Station(Vec2 screen) {
  const float halfHeight = CameraSize(screen);
  const float above      = halfHeight - kRailY;  // visible height over the rail
  const float below      = halfHeight + kRailY;
  const float scale      = std::max({1.0f, 2 * VisibleHalfWidth(screen) / kStationUnits.x,
                                     above / (kStationUnits.y * kStationRailFrom),
                                     below / (kStationUnits.y * (1 - kStationRailFrom))});
  engine::SpriteRenderer* station =
      SpriteAt("Station", nullptr, Art("station", {0.5f, 1 - kStationRailFrom}, 100), {0, kRailY, 5}, kStationOrder);
  station->transform().SetLocalScale({scale, scale, 1});
}

// One carriage: its inside, three windows for passengers, the body with the window holes, four
// wheels. The windows are returned for the controller.
void Carriage(GameObject* train, int k, std::vector<engine::Handle<engine::SpriteRenderer>>& windows) {
  GameObject* carriage = GameObject::Create("Carriage" + std::to_string(k), train);
  carriage->transform().SetLocalPosition({kFirstCarriageX + kCarriagePitch * float(k), 0, 0});
  SpriteAt("Inside", carriage, Art("carriage_inside", {0.5f, 0}), {}, kInsideOrder);
  for (float x : kWindowsX)
    windows.emplace_back(SpriteAt("Window" + std::to_string(windows.size()), carriage, nullptr, {x, kWindowY, 0},
                                  kPassengerOrder));
  SpriteAt("Body", carriage, Art(kCarriages[k], {0.5f, 0}), {}, kBodyOrder);
  std::shared_ptr<engine::Sprite> wheel = Art("wheel");
  for (float x : kWheelsX) {
    engine::SpriteRenderer* w = SpriteAt("Wheel", carriage, wheel, {x, kWheelY, 0}, kWheelOrder);
    w->gameObject().AddComponent<RollingWheel>()->radius = kWheelRadius;
  }
}

GameObject* Train(Vec2 screen, std::vector<engine::Handle<engine::SpriteRenderer>>& windows) {
  GameObject* train = GameObject::Create("Train");
  train->transform().SetLocalPosition(TrainStart(screen));
  for (int k = 0; k < int(std::size(kCarriages)); ++k) Carriage(train, k, windows);
  GameObject* loco = GameObject::Create("Gandle", train);
  loco->transform().SetLocalPosition({kLocoX, 0, 0});
  auto* figure          = loco->AddComponent<engine::SkeletonRenderer>();
  figure->pixelsPerUnit = 100 / kLocoScale;
  figure->sortingOrder  = kBodyOrder;
  if (figure->Load("Trains/Gandle/Gandle")) figure->state()->SetAnimation(0, "idle", true);
  return train;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, std::shared_ptr<engine::Sprite> sprite,
                       Vec2 anchor, Vec2 position, Vec2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  rt->pivot             = {0.5f, 0.5f};
  auto* image           = rt->gameObject().AddComponent<engine::Image>();
  image->sprite         = std::move(sprite);
  image->preserveAspect = true;
  image->raycastTarget  = false;
  return image;
}

// The answer buttons along the bottom edge, each pressing Answer(i) of the controller.
void AnswerButtons(engine::Canvas& canvas, Controller& game) {
  std::shared_ptr<engine::Sprite> plate = Art("answer_plate");
  engine::Handle<Controller>      owner(&game);
  for (int i = 0; i < kAnswerCount; ++i) {
    const Vec2 at{kButtonsGap * float(i - (kAnswerCount - 1) / 2), kButtonsUp};
    engine::Image* button = Picture("Answer" + std::to_string(i), &canvas.gameObject(), plate, {0.5f, 0}, at,
                                    {kButtonSize, kButtonSize});
    button->raycastTarget                = true;
    button->alphaHitTestMinimumThreshold = 0.1f;  // the round plate, not its square
    auto* press          = button->gameObject().AddComponent<engine::Button>();
    press->pressedScale  = 0.9f;
    press->disabledColor = {0.82f, 0.82f, 0.82f, 1};  // answered: dimmed, still readable
    press->onClick.Subscribe([owner, i] {
      if (Controller* c = owner.Get()) c->Answer(i);
    });
    engine::Image* field = Picture("Number", &button->gameObject(), nullptr, {0.5f, 0.5f}, {0, 4},
                                   {kNumberSize, kNumberSize});
    game.answerFields.emplace_back(field);
    game.answerButtons.emplace_back(press);
  }
}

}  // namespace

float CameraSize(Vec2 screen) {
  const float aspect = screen.x / std::max(screen.y, 1.0f);
  return std::max(kReference.y / 2, kReference.x / 2 / aspect);
}

Vec3 TrainStart(Vec2 screen) { return {-(VisibleHalfWidth(screen) + kTrainHalfLength + kOutOfSight), kRailY, 0}; }

void BuildScene(engine::Scene&) {
  const Vec2 screen = ScreenSize();
  MainCamera(screen);
  Station(screen);

  auto* game = GameObject::Create("CountingController")->AddComponent<Controller>();
  std::vector<engine::Handle<engine::SpriteRenderer>> windows;
  game->raceTrain = Train(screen, windows);
  game->windowFields = std::move(windows);

  auto* canvas = GameObject::Create("CountingCanvas")->AddComponent<engine::Canvas>();
  game->progressBar = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kGandleTeal,
                                                {0.5f, 1});
  AnswerButtons(*canvas, *game);
  game->hand = HandPrefab::CreateScreen(canvas->rectTransform());

  GameObject* purse = GameObject::Create("Wallet");
  purse->AddComponent<Wallet>()->particlesTemplate = MakeStarEmitterTemplate(purse);

  game->train            = Level::Train::Gandle;
  game->lifes            = kLifes;
  game->backgroundSound  = engine::Resources::LoadClip("Music/counting");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionCounting");
  game->trainSound       = engine::Resources::LoadClip("Sounds/train");
  game->maxCount         = kMaxCount;
  game->numberSprites.push_back(nullptr);  // no picture of 0
  game->numberSounds.push_back(nullptr);
  for (int n = 1; n <= kMaxCount; ++n) {
    game->numberSprites.push_back(engine::Resources::LoadSprite("games/counting/numbers/number_" + std::to_string(n)));
    game->numberSounds.push_back(engine::Resources::LoadClip("Narrations/br/number" + std::to_string(n)));
  }
  for (const char* p : kPassengers) game->peopleSprites.push_back(Art(std::string("passengers/") + p));
  game->trainSpeed            = kTrainSpeed;
  game->trainWaitTime         = kTrainWaitTime;
  game->waitTimeBetweenTrains = kWaitTimeBetweenTrains;
  game->correctAnswerPoints   = kCorrectAnswerPoints;
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Counting
