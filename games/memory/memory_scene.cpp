// Builds "Memory": the camera, the table, the cards, the match effect, the progress bar and
// the tutorial hand on a canvas, the star wallet and the controller with the game's values.
#include "games/memory/memory_scene.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider2d.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/memory/art.h"
#include "games/memory/card.h"
#include "games/memory/controller.h"
#include "games/memory/match_effect.h"
#include "games/memory/table_layout.h"
#include "level/hand.h"
#include "level/hand_prefab.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace FindPairs {

namespace {

using engine::GameObject;
using engine::Vec2;

// The card faces: things of the town a small child names at once.
constexpr const char* kFaces[] = {"engine", "ticket", "signal", "clock", "balloon",
                                  "sun",    "tree",   "house",  "duck",  "apple"};

constexpr int       kCardOrder       = 10;    // the cards' sprites, over the glow of a match
constexpr int       kDecorationOrder = -50;   // things on the table, under the cards
constexpr int       kTableOrder      = -100;  // under everything
constexpr Vec2      kTableUnits{20, 12.5f};   // the table picture, world units at 100 px a unit
constexpr float     kTableMargin = 1.04f;     // the table a little larger than every view
constexpr Vec2      kBarSize{480, 52};        // canvas units
constexpr float     kBarFromTop = 50;         // the bar's centre below the top edge, canvas units
const engine::Color kBarColor{1, 0.56f, 0.78f, 1};       // Pimsy's pink
const engine::Color kUnderTable{0.37f, 0.23f, 0.13f, 1};  // never seen: the table fills every view

// Game values.
constexpr int   kPointsPair       = 5;
constexpr int   kPointsLevel      = 15;
constexpr float kWaitTimeOnError  = 1.0f;
constexpr float kZoomOutTime      = 1.0f;
constexpr float kFinalZoomOutTime = 1.5f;

engine::Rect Union(engine::Rect a, engine::Rect b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Camera* MainCamera(const Controller::CameraValues& opening) {
  GameObject* object = GameObject::Create("Main Camera");
  object->transform().SetLocalPosition(opening.position);
  auto* camera             = object->AddComponent<engine::Camera>();
  camera->orthographicSize = opening.size;
  camera->backgroundColor  = kUnderTable;
  return camera;
}

// The wooden table, grown to fill every framing the game uses on this screen.
void Table(engine::Rect seen) {
  GameObject* object = GameObject::Create("Table");
  object->transform().SetLocalPosition({seen.Center().x, seen.Center().y, 5});
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = engine::Resources::LoadSprite("games/memory/table");
  renderer->sortingOrder = kTableOrder;
  Vec2  art   = renderer->sprite ? renderer->sprite->worldSize() : kTableUnits;
  float scale = std::max(seen.w / art.x, seen.h / art.y) * kTableMargin;
  object->transform().SetLocalScale({scale, scale, 1});
}

// Things standing on the table beyond the cards, seen when the last stage pulls back: the
// host, Pimsy, beside the bottom row and a mug of warm milk beside the top one. Each shrinks a
// little where the screen leaves less room, and stays away where none is left.
void Decorations(Vec2 screen) {
  struct Thing {
    const char*                     name;
    std::shared_ptr<engine::Sprite> art;
    int                             side;   // -1 left of the cards, +1 right
    float                           y;      // world units
    float                           width;  // world units, at most
  };
  const engine::Rect cards = TableLayout::Bounds(TableLayout::Stages().back());
  const Thing things[] = {
      {"HostOnTable", engine::Resources::LoadSprite("Trains/Stills/Pimsy"), 1, cards.y + 1.2f, 2.8f},
      {"Mug", Art("mug"), -1, cards.y + cards.h - 0.9f, 1.5f},
  };
  for (const Thing& thing : things) {
    if (!thing.art) continue;
    const Vec2 art = thing.art->worldSize();
    for (float width = thing.width; width > thing.width * 0.6f; width *= 0.9f) {
      const Vec2 size{width, width * art.y / art.x};
      std::optional<Vec2> at = TableLayout::Beside(thing.side, thing.y, size, screen);
      if (!at) continue;
      GameObject* object = GameObject::Create(thing.name);
      object->transform().SetLocalPosition({at->x, at->y, 1});
      object->transform().SetLocalScale({width / art.x, width / art.x, 1});
      auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
      renderer->sprite       = thing.art;
      renderer->sortingOrder = kDecorationOrder;
      break;
    }
  }
}

engine::SpriteRenderer* Face(GameObject* card, const char* name, std::shared_ptr<engine::Sprite> art) {
  auto* renderer         = GameObject::Create(name, card)->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = std::move(art);
  renderer->sortingOrder = kCardOrder;
  return renderer;
}

std::vector<engine::Handle<GameObject>> Cards(GameObject* effect) {
  GameObject*                             root = GameObject::Create("Cards");
  std::shared_ptr<engine::Sprite>         back = Art("back");
  std::vector<engine::Handle<GameObject>> cards;
  std::vector<Vec2>                       at = TableLayout::CardPositions();
  for (std::size_t i = 0; i < at.size(); ++i) {
    GameObject* object = GameObject::Create("Card" + std::to_string(i), root);
    object->transform().SetLocalPosition({at[i].x, at[i].y, 0});
    object->AddComponent<engine::BoxCollider2D>()->size = TableLayout::kCardSize;
    auto* card           = object->AddComponent<Card>();
    card->back           = &Face(object, "Back", back)->gameObject();
    card->front          = &Face(object, "Front", nullptr)->gameObject();
    card->effectTemplate = effect;
    card->front->SetActive(false);
    cards.emplace_back(object);
  }
  return cards;
}

}  // namespace

void BuildScene(engine::Scene&) {
  const Vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
  const std::vector<Controller::CameraValues> framings = TableLayout::StageFramings(screen);
  const Controller::CameraValues              opening  = TableLayout::OpeningFraming(screen);
  const Controller::CameraValues              final    = TableLayout::FinalFraming(screen);

  MainCamera(opening);
  engine::Rect seen = Union(TableLayout::Visible(opening, screen), TableLayout::Visible(final, screen));
  for (const auto& f : framings) seen = Union(seen, TableLayout::Visible(f, screen));
  Table(seen);
  Decorations(screen);

  GameObject* effect = MatchEffect::CreateTemplate();
  std::vector<engine::Handle<GameObject>> cards = Cards(effect);

  auto* canvas = GameObject::Create("MemoryCanvas")->AddComponent<engine::Canvas>();
  ProgressBar* bar = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kBarColor, {0.5f, 1});
  Hand* hand = HandPrefab::CreateScreen(canvas->rectTransform());

  GameObject* purse = GameObject::Create("Wallet");
  purse->AddComponent<Wallet>()->particlesTemplate = MakeStarEmitterTemplate(purse);

  auto* game              = GameObject::Create("MemoryController")->AddComponent<Controller>();
  game->train             = Level::Train::Pimsy;
  game->backgroundSound   = engine::Resources::LoadClip("Music/memory");
  game->instructionSound  = engine::Resources::LoadClip("Narrations/br/instructionMemory");
  game->cardFlipSound     = engine::Resources::LoadClip("Sounds/cardFlip");
  game->bar               = bar;
  game->hand              = hand;
  game->levels            = TableLayout::Stages();
  game->cameraValues      = framings;
  for (const char* face : kFaces) game->images.push_back(Art(std::string("face_") + face));
  game->cards             = std::move(cards);
  game->pointsPair        = kPointsPair;
  game->pointsLevel       = kPointsLevel;
  game->waitTimeOnError   = kWaitTimeOnError;
  game->zoomOutTime       = kZoomOutTime;
  game->finalCameraValues = final;
  game->finalZoomOutTime  = kFinalZoomOutTime;
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace FindPairs
