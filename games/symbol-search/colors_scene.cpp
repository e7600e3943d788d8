// Builds "Colors": the camera and the rainbow backdrop; on a canvas the board with its grid of
// cells, the word strip, Gandle beside it, the progress bar and the tutorial hand; the star
// wallet and the controller with the game's values.
#include "games/symbol-search/colors_scene.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/symbol-search/background.h"
#include "games/symbol-search/controller.h"
#include "games/symbol-search/grid.h"
#include "level/hand.h"
#include "level/hand_prefab.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace Crosswords {

namespace {

using engine::GameObject;
using engine::Vec2;

// The canvas, reference units (origin at the centre).
constexpr Vec2  kBoardAt{262, -42};
constexpr float kCellSize   = 96;   // a touch target of its own
constexpr float kCellPitch  = 102;  // between two cells' middles
constexpr float kBoardSize  = 640;
constexpr float kSymbolSize = 80;
constexpr Vec2  kStripAt{-372, 128};
constexpr Vec2  kStripSize{440, 202};
constexpr float kSlotSize  = 118;
constexpr float kSlotPitch = 134;
constexpr float kSlotsUp   = 18;     // the sign's panel sits above the strip's middle
constexpr Vec2  kHostAt{-372, -352};  // Gandle's wheels
constexpr float kHostScale = 0.78f;
constexpr Vec2  kBarSize{480, 52};
constexpr float kBarFromTop = 50;
const engine::Color kGandleTeal{0.18f, 0.77f, 0.71f, 1};
const engine::Color kSky{0.49f, 0.78f, 0.95f, 1};
constexpr Vec2 kBackdropUnits{20, 12.5f};

// Game values. Level k is reached once more than levelGridSize[k].x words are found.
const std::vector<Vec2> kLevelGridSize{{0, 3}, {1, 4}, {3, 5}, {5, 6}};
constexpr int   kLifes          = 8;  // seven words finish the game
constexpr int   kPointsWord     = 10;
constexpr int   kPointsLevel    = 5;
constexpr float kTransStartWait = 0.3f;
constexpr float kTransDuration  = 0.7f;

std::shared_ptr<engine::Sprite> Art(const std::string& name) {
  return engine::Resources::LoadSprite("games/symbol-search/" + name);
}

engine::Image* Picture(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> sprite,
                       Vec2 position, Vec2 size, bool touch = false) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->PlaceAt({0.5f, 0.5f}, position, size);
  auto* image           = rt->gameObject().AddComponent<engine::Image>();
  image->sprite         = std::move(sprite);
  image->preserveAspect = true;
  image->raycastTarget  = touch;
  return image;
}

void MainCamera(Vec2 screen) {
  auto* camera             = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  const float aspect       = screen.x / std::max(screen.y, 1.0f);
  camera->orthographicSize = std::max(3.75f, 6.67f / aspect);
  camera->backgroundColor  = kSky;
}

// The rainbow over the hills, grown to fill the camera's view.
void Backdrop(Vec2 screen) {
  const float aspect = screen.x / std::max(screen.y, 1.0f);
  const float high   = 2 * std::max(3.75f, 6.67f / aspect);
  const float scale  = std::max(high / kBackdropUnits.y, high * aspect / kBackdropUnits.x) * 1.02f;
  GameObject* object = GameObject::Create("Backdrop");
  object->transform().SetLocalPosition({0, 0, 5});
  object->transform().SetLocalScale({scale, scale, 1});
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = Art("backdrop");
  renderer->sortingOrder = -100;
}

// The board and its rows of cells; each cell a background taking the pointer and its symbol.
void Board(GameObject* canvas, Controller& game) {
  engine::Image* board = Picture("Board", canvas, Art("board"), kBoardAt, {kBoardSize, kBoardSize}, true);
  board->preserveAspect = false;
  auto* back            = board->gameObject().AddComponent<Background>();
  back->cc              = &game;
  GameObject* rows      = &engine::RectTransform::Create("Rows", &board->gameObject())->gameObject();
  rows->GetComponent<engine::RectTransform>()->StretchToParent();
  const float middle = (kGridSide - 1) / 2.0f;
  for (int r = 0; r < kGridSide; ++r) {
    GameObject* row = &engine::RectTransform::Create("Row" + std::to_string(r), rows)->gameObject();
    row->GetComponent<engine::RectTransform>()->StretchToParent();
    for (int c = 0; c < kGridSide; ++c) {
      const Vec2     at{(float(c) - middle) * kCellPitch, (middle - float(r)) * kCellPitch};
      engine::Image* shadow = Picture(CellName(r, c), row, game.normalGridItem, at, {kCellSize, kCellSize}, true);
      shadow->preserveAspect = false;
      engine::Image* symbol = Picture("Symbol", &shadow->gameObject(), nullptr, {0, 3}, {kSymbolSize, kSymbolSize});
      symbol->color          = {1, 1, 1, 0};
      auto* cell             = shadow->gameObject().AddComponent<Grid>();
      cell->shadow           = shadow;
      cell->simbol           = symbol;
    }
  }
  game.gridParent = rows;
}

// The sign with the word's three slots.
void Strip(GameObject* canvas, Controller& game) {
  engine::Image* sign = Picture("WordStrip", canvas, Art("strip"), kStripAt, kStripSize);
  GameObject* slots   = &engine::RectTransform::Create("Slots", &sign->gameObject())->gameObject();
  slots->GetComponent<engine::RectTransform>()->StretchToParent();
  std::shared_ptr<engine::Sprite> frame = Art("slot");
  for (int q = 0; q < 3; ++q) {
    const Vec2 at{kSlotPitch * float(q - 1), kSlotsUp};
    Picture("Frame" + std::to_string(q), &sign->gameObject(), frame, at, {kSlotSize, kSlotSize});
    Picture("Slot" + std::to_string(q), slots, nullptr, at, {kSlotSize - 22, kSlotSize - 22});
  }
  // The frames first, so the symbols lie over them.
  slots->SetSiblingIndex(int(sign->gameObject().childCount()) - 1);
  game.solutionLayout = slots;
}

engine::SkeletonGraphic* Host(GameObject* canvas) {
  engine::RectTransform* rt = engine::RectTransform::Create("Gandle", canvas);
  rt->PlaceAt({0.5f, 0.5f}, kHostAt, {460, 300});
  rt->pivot            = {0.5f, 0};
  auto* figure         = rt->gameObject().AddComponent<engine::SkeletonGraphic>();
  figure->figureScale  = kHostScale;
  figure->raycastTarget = false;
  if (!figure->Load("Trains/Gandle/Gandle")) engine::Log::Warning("Colors: Gandle's figure did not load");
  return figure;
}

}  // namespace

std::string CellName(int row, int col) { return "Cell_" + std::to_string(row) + "_" + std::to_string(col); }

void BuildScene(engine::Scene&) {
  const Vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
  MainCamera(screen);
  Backdrop(screen);

  auto* game                = GameObject::Create("ColorsController")->AddComponent<Controller>();
  game->normalGridItem      = Art("cell");
  game->highlightedGridItem = Art("cell_marked");

  auto* canvas = GameObject::Create("ColorsCanvas")->AddComponent<engine::Canvas>();
  GameObject* root = &canvas->gameObject();
  Board(root, *game);
  Strip(root, *game);
  game->skelVarrow  = Host(root);
  game->progressBar = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kGandleTeal,
                                                {0.5f, 1});
  game->hand = HandPrefab::CreateScreen(canvas->rectTransform());

  GameObject* purse = GameObject::Create("Wallet");
  purse->AddComponent<Wallet>()->particlesTemplate = MakeStarEmitterTemplate(purse);

  game->train            = Level::Train::Gandle;
  game->lifes            = kLifes;
  game->backgroundSound  = engine::Resources::LoadClip("Music/colors");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionSymbolSearch");
  for (const char* name : kSymbols) game->gridImage.push_back(Art(std::string("symbols/") + name));
  game->levelGridSize  = kLevelGridSize;
  game->pointsWord     = kPointsWord;
  game->pointsLevel    = kPointsLevel;
  game->transStartWait = kTransStartWait;
  game->transDuration  = kTransDuration;
  game->transCurve     = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  game->markSound      = engine::Resources::LoadClip("Sounds/symbolMark");
  game->wordSound      = engine::Resources::LoadClip("Sounds/goodAnswer");
  game->pointsSound    = engine::Resources::LoadClip("Sounds/scorePointsSound");
  game->levelSound     = engine::Resources::LoadClip("Sounds/levelUp");
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Crosswords
