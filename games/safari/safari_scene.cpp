// Builds "Safari": the camera, one canvas holding the savanna, the hiding spots back to front
// (each an animal's figure with its bush, rock, grass or pond drawn over it), the target's
// picture and the album along the top, and the camera's flash over everything; the star wallet
// and the controller with the game's values.
#include "games/safari/safari_scene.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/safari/camera_flash.h"
#include "games/safari/controller.h"
#include "games/safari/foto.h"
#include "games/safari/spot.h"
#include "level/overlay_particles.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace Safari {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr const char* kArt = "games/safari/";

// The animals: their folder under animals/, their size and whether the figure looks left.
struct AnimalValues {
  const char* name;
  float       sizeFactor;
  bool        flipped;
};
constexpr AnimalValues kAnimals[] = {
    {"giraffe", 0.85f, false}, {"elephant", 1.0f, false}, {"lion", 1.05f, false},  {"zebra", 1.0f, true},
    {"monkey", 1.05f, false}, {"hippo", 1.1f, true},     {"parrot", 1.05f, false}, {"crocodile", 1.25f, false}};

// A hiding spot: what hides the animal, where it stands on the canvas (the ground under the
// cover, reference units from the centre), how big things are there, and whether it mirrors.
enum class Cover { Bush, Rock, Grass, Pond };
struct SpotValues {
  Cover cover;
  Vec2  ground;
  float sizeFactor;
  bool  flipped;
};
constexpr SpotValues kSpots[] = {
    // far away, along the foot of the hills
    {Cover::Rock, {-470, 5}, 0.6f, false},
    {Cover::Grass, {-30, 15}, 0.6f, false},
    {Cover::Bush, {340, 5}, 0.6f, true},
    // the middle
    {Cover::Bush, {-280, -118}, 0.8f, true},
    {Cover::Pond, {130, -140}, 0.8f, false},
    {Cover::Grass, {470, -125}, 0.8f, true},
    // in front
    {Cover::Grass, {-440, -338}, 1.0f, false},
    {Cover::Bush, {320, -348}, 1.0f, true},
};

struct CoverArt {
  const char* front;  // drawn over the animal
  const char* back;   // drawn behind it, or null
  Vec2        size;   // reference units at size factor 1
  float       feet;   // the animal's feet when out, up from the ground, in cover heights
};
CoverArt ArtOf(Cover c) {
  switch (c) {
    case Cover::Bush: return {"spots/bush", nullptr, {330, 170}, 0.6f};
    case Cover::Rock: return {"spots/rock", nullptr, {320, 160}, 0.6f};
    case Cover::Grass: return {"spots/grass", nullptr, {330, 150}, 0.5f};
    case Cover::Pond: return {"spots/pond_front", "spots/pond_back", {400, 140}, 0.3f};
  }
  return {};
}

constexpr float kFigureScale = 0.5f;           // canvas units per figure pixel: figures are drawn at 2x
constexpr Vec2  kFigureRect{900, 1300};        // a figure's touch rectangle, its local units
constexpr float kHideDepth   = 0.25f;          // the hiding point, up from the ground, in cover heights
constexpr Vec2  kBackdrop{1700, 1040};
constexpr Vec2  kAlbumSlot{124, 124};
constexpr float kAlbumGap    = 14;
constexpr float kTopMargin   = 12;
constexpr Vec2  kTargetFrame{196, 196};
constexpr Vec2  kTargetPhoto{150, 150};
const engine::Color kSky{0.56f, 0.83f, 0.96f, 1};

std::shared_ptr<engine::Sprite> Art(const std::string& name, Vec2 pivot = {0.5f, 0.5f}) {
  return engine::Resources::LoadSprite(kArt + name, pivot);
}

engine::Image* Picture(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> sprite,
                       Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  rt->pivot            = pivot;
  auto* image          = rt->gameObject().AddComponent<engine::Image>();
  image->sprite        = std::move(sprite);
  image->raycastTarget = false;
  return image;
}

void MainCamera() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = kSky;
}

// A spot: the pond's water (behind), the figure, the cover (in front, taking the touches it
// hides so that only the animal's visible body photographs it).
Spot* MakeSpot(GameObject* canvas, int k, const SpotValues& values) {
  const CoverArt art = ArtOf(values.cover);
  const Vec2     size{art.size.x * values.sizeFactor, art.size.y * values.sizeFactor};
  RectTransform* place = RectTransform::Create("Place" + std::to_string(k), canvas);
  place->PlaceAt({0.5f, 0.5f}, values.ground, {0, 0});
  if (art.back) Picture("Water", &place->gameObject(), Art(art.back), {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0});

  RectTransform* figure = RectTransform::Create("Spot" + std::to_string(k), &place->gameObject());
  figure->PlaceAt({0.5f, 0.5f}, {0, 0}, kFigureRect);
  figure->pivot = {0.5f, 0};
  auto* graphic                         = figure->gameObject().AddComponent<engine::SkeletonGraphic>();
  graphic->figureScale                  = kFigureScale;
  graphic->alphaHitTestMinimumThreshold = 0.5f;
  auto* spot         = figure->gameObject().AddComponent<Spot>();
  spot->index        = k;
  spot->sizeFactor   = values.sizeFactor;
  spot->flipped      = values.flipped;
  spot->outPosition  = {0, size.y * art.feet};
  spot->hidePosition = {0, size.y * kHideDepth};
  spot->graphic      = engine::Handle<engine::SkeletonGraphic>(graphic);
  // The pad: a clear child, so its touches bubble up to the spot.
  RectTransform* pad = RectTransform::Create("Pad", &figure->gameObject());
  pad->PlaceAt({0.5f, 0}, {0, 0}, {0, 0});
  pad->pivot = {0.5f, 0.5f};
  pad->gameObject().AddComponent<engine::Image>()->color = {1, 1, 1, 0};
  spot->pad = engine::Handle<RectTransform>(pad);

  engine::Image* cover = Picture("Cover", &place->gameObject(), Art(art.front), {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0});
  cover->raycastTarget                = true;
  cover->alphaHitTestMinimumThreshold = 0.5f;
  return spot;
}

// The album along the top: empty frames whose photos fade in.
void Album(GameObject* canvas, Controller& game) {
  const int   slots = game.iterations;
  const float width = float(slots) * kAlbumSlot.x + float(slots - 1) * kAlbumGap;
  std::shared_ptr<engine::Sprite> frame = Art("ui/album_slot");
  for (int i = 0; i < slots; ++i) {
    const Vec2 at{-width / 2 + kAlbumSlot.x / 2 + float(i) * (kAlbumSlot.x + kAlbumGap), -kTopMargin - kAlbumSlot.y / 2};
    engine::Image* slot    = Picture("AlbumSlot" + std::to_string(i), canvas, frame, {0.5f, 1}, at, kAlbumSlot);
    engine::Image* picture = Picture("Photo", &slot->gameObject(), nullptr, {0.5f, 0.5f}, {0, 0}, kAlbumSlot);
    auto* foto        = slot->gameObject().AddComponent<Foto>();
    foto->canvasGroup = engine::Handle<engine::CanvasGroup>(picture->gameObject().AddComponent<engine::CanvasGroup>());
    foto->foto        = engine::Handle<engine::Image>(picture);
    game.fotosFoto.emplace_back(foto);
  }
}

// The target's picture in the top right corner, in a frame with a little camera.
void Target(GameObject* canvas, Controller& game) {
  const Vec2 at{-kTopMargin - kTargetFrame.x / 2, -kTopMargin - kTargetFrame.y / 2};
  engine::Image* frame = Picture("TargetFrame", canvas, Art("ui/target_frame"), {1, 1}, at, kTargetFrame);
  engine::Image* photo = Picture("TargetImage", &frame->gameObject(), nullptr, {0.5f, 0.5f}, {0, -10}, kTargetPhoto);
  photo->preserveAspect = true;
  game.targetImage      = engine::Handle<engine::Image>(photo);
}

CameraFlash* Flash(GameObject* canvas) {
  RectTransform* sheet = RectTransform::Create("Flash", canvas);
  sheet->StretchToParent();
  auto* image          = sheet->gameObject().AddComponent<engine::Image>();
  image->color         = {1, 1, 1, 0};
  image->raycastTarget = false;
  auto* flash       = sheet->gameObject().AddComponent<CameraFlash>();
  flash->clickSound = engine::Resources::LoadClip("Sounds/cameraClick");
  return flash;
}

}  // namespace

void BuildScene(engine::Scene&) {
  MainCamera();
  auto* game = GameObject::Create("SafariController")->AddComponent<Controller>();
  game->train            = Level::Train::Varrow;
  game->backgroundSound  = engine::Resources::LoadClip("Music/safari");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionSafari");
  for (const AnimalValues& a : kAnimals) {
    Animal animal;
    animal.name              = a.name;
    animal.sizeFactor        = a.sizeFactor;
    animal.flipped           = a.flipped;
    animal.foto              = Art(std::string("foto_") + a.name);
    animal.skeletonDataAsset = engine::SkeletonData::Load(std::string(kArt) + "animals/" + a.name + "/" + a.name);
    animal.nameSound         = engine::Resources::LoadClip(std::string("Narrations/br/animal_") + a.name);
    game->animals.push_back(std::move(animal));
  }

  // The stars are drawn by the canvas, over the savanna that covers the whole screen.
  GameObject* purse = GameObject::Create("Wallet");
  GameObject* stars = GameObject::Create("Stars", purse);
  stars->SetActive(false);
  ConfigureStarBurst(*stars->AddComponent<OverlayParticleSystem>());
  purse->AddComponent<Wallet>()->particlesTemplate = stars;

  auto*       canvas = GameObject::Create("SafariCanvas")->AddComponent<engine::Canvas>();
  GameObject* root   = &canvas->gameObject();
  Picture("Savanna", root, Art("savanna"), {0.5f, 0.5f}, {0, 0}, kBackdrop);
  for (int k = 0; k < int(std::size(kSpots)); ++k) game->spots.emplace_back(MakeSpot(root, k, kSpots[k]));
  Album(root, *game);
  Target(root, *game);
  RectTransform* overlay = RectTransform::Create("StarsOverlay", root);
  overlay->StretchToParent();
  overlay->gameObject().AddComponent<ParticlesGraphic>()->source = purse;
  game->flash = engine::Handle<CameraFlash>(Flash(root));
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Safari
