// Builds "Rotation": the camera and Pimsy's playroom, Pimsy beside the board, the board's
// background and its model piece, the progress bar on a canvas, the tutorial hand, the star
// wallet and the controller with the game's values and pictures.
#include "games/rotation/rotation_scene.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider2d.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "games/rotation/controller.h"
#include "games/rotation/division.h"
#include "level/hand.h"
#include "level/hand_prefab.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace MatchRotation {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Faces, animals, trains, houses: a turned piece of any of them is plain to see.
constexpr const char* kPictures[] = {"sun",   "house", "cat",  "train",  "fish",    "owl",
                                     "giraffe", "rocket", "girl", "snowman", "ladybird", "boat"};

// Drawing orders, back to front.
constexpr int kRoomOrder  = -100;
constexpr int kHostOrder  = -10;
constexpr int kBoardOrder = 0;
constexpr int kPieceOrder = 10;

constexpr Vec2  kRoomUnits{16, 9};     // the playroom picture at 100 pixels a unit
constexpr float kBoardArtUnits  = 6.2f;   // the board's art: the pieces' square and its rim
constexpr float kBoardArtPixels = 1240;
constexpr Vec2  kPimsyAt{-4.55f, -2.22f};  // on the room's rail, before the room is grown
constexpr float kPimsyScale = 0.74f;

constexpr Vec2  kBarSize{480, 52};
constexpr float kBarFromTop = 50;
const engine::Color kPimsyPink{1, 0.56f, 0.78f, 1};
const engine::Color kWall{0.99f, 0.9f, 0.93f, 1};

// Game values.
constexpr int   kPointsPuzzle       = 30;
constexpr float kRotationTime       = 0.18f;  // a quarter turn a small child can follow
constexpr float kLevelCompletedTime = 1.6f;   // the finished picture stays a moment

Vec2 ScreenSize() { return {float(engine::Screen::width()), float(engine::Screen::height())}; }

float VisibleHalfWidth(Vec2 screen) { return CameraSize(screen) * screen.x / std::max(screen.y, 1.0f); }

engine::SpriteRenderer* SpriteAt(const std::string& name, std::shared_ptr<engine::Sprite> art, Vec3 at, int order) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetLocalPosition(at);
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = std::move(art);
  renderer->sortingOrder = order;
  return renderer;
}

std::shared_ptr<engine::Sprite> Art(const std::string& name, float pixelsPerUnit) {
  std::shared_ptr<engine::Texture> texture = engine::Resources::LoadTexture("games/rotation/" + name);
  return texture ? engine::Sprite::CreateWhole(texture, {0.5f, 0.5f}, pixelsPerUnit) : nullptr;
}

void MainCamera(Vec2 screen) {
  auto* camera             = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = CameraSize(screen);
  camera->backgroundColor  = kWall;
}

// The playroom, grown about its middle to fill any screen; returns its growth.
float Room(Vec2 screen) {
  const float scale = std::max({1.0f, 2 * VisibleHalfWidth(screen) / kRoomUnits.x, 2 * CameraSize(screen) / kRoomUnits.y});
  SpriteAt("Room", Art("room", 100), {0, 0, 5}, kRoomOrder)->transform().SetLocalScale({scale, scale, 1});
  return scale;
}

// Pimsy on the room's rail, wherever growing the room has put it.
void Pimsy(float roomScale) {
  GameObject* host = GameObject::Create("Pimsy");
  host->transform().SetLocalPosition({kPimsyAt.x, kPimsyAt.y * roomScale, 0});
  auto* figure          = host->AddComponent<engine::SkeletonRenderer>();
  figure->pixelsPerUnit = 100 / kPimsyScale;
  figure->sortingOrder  = kHostOrder;
  if (figure->Load("Trains/Pimsy/Pimsy")) figure->state()->SetAnimation(0, "idle", true);
}

// The template piece: a quad of one unit scaled to the board, with its collider and Division.
GameObject* Model() {
  GameObject* model = GameObject::Create("Model");
  model->transform().SetLocalPosition(kBoardAt);
  model->transform().SetLocalScale({kBoardSize, kBoardSize, 1});
  model->AddComponent<engine::SpriteRenderer>()->sortingOrder = kPieceOrder;
  model->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  model->AddComponent<Division>();
  return model;
}

}  // namespace

float CameraSize(Vec2 screen) {
  const float aspect = screen.x / std::max(screen.y, 1.0f);
  return std::max(kReference.y / 2, kReference.x / 2 / aspect);
}

void BuildScene(engine::Scene&) {
  const Vec2 screen = ScreenSize();
  MainCamera(screen);
  Pimsy(Room(screen));

  auto* game  = GameObject::Create("RotationController")->AddComponent<Controller>();
  game->model = Model();
  engine::SpriteRenderer* board = SpriteAt("Board", Art("board", kBoardArtPixels / kBoardArtUnits), kBoardAt, kBoardOrder);
  game->backgroundSprite        = board;

  auto* canvas = GameObject::Create("RotationCanvas")->AddComponent<engine::Canvas>();
  game->bar = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kPimsyPink, {0.5f, 1});
  game->hand = HandPrefab::CreateWorld();

  GameObject* purse = GameObject::Create("Wallet");
  purse->AddComponent<Wallet>()->particlesTemplate = MakeStarEmitterTemplate(purse);

  game->train            = Level::Train::Pimsy;
  game->backgroundSound  = engine::Resources::LoadClip("Music/rotation");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionRotation");
  game->pieceSound       = engine::Resources::LoadClip("Sounds/rotationTurn");
  for (const char* name : kPictures) {
    game->textures.push_back(engine::Resources::LoadSprite(std::string("games/rotation/pictures/") + name));
    game->textureNames.emplace_back(name);
  }
  game->cols               = kCols;
  game->rows               = kRows;
  game->levels             = kLevels;
  game->pointsPuzzle       = kPointsPuzzle;
  game->rotationTime       = kRotationTime;
  game->levelCompletedTime = kLevelCompletedTime;
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace MatchRotation
