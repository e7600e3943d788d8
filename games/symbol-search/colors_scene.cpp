// Builds "Colors": the camera and the rainbow backdrop, the board with its grid of cells, the
// word strip, Gandle beside it and the tutorial hand, all in the world so the star bursts show
// over them; the progress bar and the flying points on a canvas; the star wallet and the
// controller with the game's values.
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
#include "engine/input/box_collider2d.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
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

// World units, 100 reference pixels each (origin at the screen's centre).
constexpr Vec2  kBoardAt{2.62f, -0.45f};
constexpr float kCellSize   = 0.92f;  // a touch target of its own
constexpr float kCellPitch  = 0.98f;  // between two cells' middles
constexpr float kBoardSize  = 6.4f;
constexpr float kSymbolSize = 0.8f;
constexpr Vec2  kStripAt{-3.72f, 1.28f};
constexpr float kStripWidth = 4.4f;
constexpr float kFrameSize  = 1.18f;
constexpr float kSlotSize   = 0.96f;
constexpr float kSlotPitch  = 1.34f;
constexpr float kSlotsUp    = 0.18f;          // the sign's panel sits above the strip's middle
constexpr Vec2  kHostAt{-3.72f, -3.52f};      // Gandle's wheels
constexpr float kHostScale = 0.78f;
constexpr Vec2  kBarSize{480, 48};            // canvas units
constexpr float kBarFromTop = 40;
const engine::Color kGandleTeal{0.18f, 0.77f, 0.71f, 1};
const engine::Color kSky{0.49f, 0.78f, 0.95f, 1};
constexpr Vec2 kBackdropUnits{20, 12.5f};
// Drawing orders, back to front; the stars (1000) and the hand draw over them all.
constexpr int kBackdropOrder = -100;
constexpr int kBoardOrder    = -10;
constexpr int kCellOrder     = 0;
constexpr int kSymbolOrder   = 1;

// Game values. Level k is reached once more than levelGridSize[k].x words are found.
const std::vector<Vec2> kLevelGridSize{{0, 3}, {1, 4}, {3, 5}, {5, 6}};
constexpr int   kLifes          = 8;  // seven words finish the game
constexpr int   kPointsWord     = 10;
constexpr int   kPointsLevel    = 5;
constexpr float kTransStartWait = 0.3f;
constexpr float kTransDuration  = 0.7f;

// games/symbol-search/<name>, width world units across.
std::shared_ptr<engine::Sprite> Art(const std::string& name, float width) {
  std::shared_ptr<engine::Texture> texture = engine::Resources::LoadTexture("games/symbol-search/" + name);
  return texture ? engine::Sprite::CreateWhole(texture, {0.5f, 0.5f}, float(texture->width()) / width) : nullptr;
}

engine::SpriteRenderer* SpriteAt(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> art,
                                 Vec2 at, int order) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition({at.x, at.y, 0});
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = std::move(art);
  renderer->sortingOrder = order;
  return renderer;
}

float CameraSize(Vec2 screen) { return std::max(3.75f, 6.67f / (screen.x / std::max(screen.y, 1.0f))); }

void MainCamera(Vec2 screen) {
  auto* camera             = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = CameraSize(screen);
  camera->backgroundColor  = kSky;
}

// The rainbow over the hills, grown to fill the camera's view.
void Backdrop(Vec2 screen) {
  const float high  = 2 * CameraSize(screen);
  const float wide  = high * screen.x / std::max(screen.y, 1.0f);
  const float scale = std::max(high / kBackdropUnits.y, wide / kBackdropUnits.x) * 1.02f;
  engine::SpriteRenderer* backdrop = SpriteAt("Backdrop", nullptr, Art("backdrop", kBackdropUnits.x), {}, kBackdropOrder);
  backdrop->transform().SetLocalScale({scale, scale, 1});
}

// The board and its rows of cells; each cell a background taking the pointer and its symbol.
void Board(Controller& game) {
  engine::SpriteRenderer* board = SpriteAt("Board", nullptr, Art("board", kBoardSize), kBoardAt, kBoardOrder);
  board->gameObject().AddComponent<engine::BoxCollider2D>()->size = {kBoardSize, kBoardSize};
  board->gameObject().AddComponent<Background>()->cc = &game;
  GameObject* rows = GameObject::Create("Rows");
  rows->transform().SetLocalPosition({kBoardAt.x, kBoardAt.y, 0});
  std::shared_ptr<engine::Sprite> cell = Art("cell", kCellSize);
  game.normalGridItem      = cell;
  game.highlightedGridItem = Art("cell_marked", kCellSize);
  const float middle = (kGridSide - 1) / 2.0f;
  for (int r = 0; r < kGridSide; ++r) {
    GameObject* row = GameObject::Create("Row" + std::to_string(r), rows);
    for (int c = 0; c < kGridSide; ++c) {
      const Vec2 at{(float(c) - middle) * kCellPitch, (middle - float(r)) * kCellPitch};
      engine::SpriteRenderer* shadow = SpriteAt(CellName(r, c), row, cell, at, kCellOrder);
      shadow->gameObject().AddComponent<engine::BoxCollider2D>()->size = {kCellSize, kCellSize};
      engine::SpriteRenderer* symbol = SpriteAt("Symbol", &shadow->gameObject(), nullptr, {0, 0.03f}, kSymbolOrder);
      symbol->color = {1, 1, 1, 0};
      auto* grid    = shadow->gameObject().AddComponent<Grid>();
      grid->shadow  = shadow;
      grid->simbol  = symbol;
    }
  }
  game.gridParent = rows;
}

// The sign with the word's three slots.
void Strip(Controller& game) {
  engine::SpriteRenderer* sign = SpriteAt("WordStrip", nullptr, Art("strip", kStripWidth), kStripAt, kCellOrder);
  std::shared_ptr<engine::Sprite> frame = Art("slot", kFrameSize);
  GameObject* slots = GameObject::Create("Slots", &sign->gameObject());
  for (int q = 0; q < 3; ++q) {
    const Vec2 at{kSlotPitch * float(q - 1), kSlotsUp};
    SpriteAt("Frame" + std::to_string(q), &sign->gameObject(), frame, at, kSymbolOrder);
    SpriteAt("Slot" + std::to_string(q), slots, nullptr, at, kSymbolOrder + 1)
        ->transform().SetLocalScale({kSlotSize / kSymbolSize, kSlotSize / kSymbolSize, 1});
  }
  game.solutionLayout = slots;
}

engine::SkeletonRenderer* Host() {
  GameObject* object = GameObject::Create("Gandle");
  object->transform().SetLocalPosition({kHostAt.x, kHostAt.y, 0});
  auto* figure          = object->AddComponent<engine::SkeletonRenderer>();
  figure->pixelsPerUnit = 100 / kHostScale;
  figure->sortingOrder  = kCellOrder;
  if (!figure->Load("Trains/Gandle/Gandle")) engine::Log::Warning("Colors: Gandle's figure did not load");
  return figure;
}

}  // namespace

std::string CellName(int row, int col) { return "Cell_" + std::to_string(row) + "_" + std::to_string(col); }

void BuildScene(engine::Scene&) {
  const Vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
  MainCamera(screen);
  Backdrop(screen);

  auto* game = GameObject::Create("ColorsController")->AddComponent<Controller>();
  Board(*game);
  Strip(*game);
  game->skelVarrow = Host();
  game->hand       = HandPrefab::CreateWorld();

  auto* canvas      = GameObject::Create("ColorsCanvas")->AddComponent<engine::Canvas>();
  game->canvas      = canvas;
  game->progressBar = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kGandleTeal,
                                                {0.5f, 1});

  GameObject* purse = GameObject::Create("Wallet");
  purse->AddComponent<Wallet>()->particlesTemplate = MakeStarEmitterTemplate(purse);

  game->train            = Level::Train::Gandle;
  game->lifes            = kLifes;
  game->backgroundSound  = engine::Resources::LoadClip("Music/colors");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionSymbolSearch");
  for (const char* name : kSymbols) game->gridImage.push_back(Art(std::string("symbols/") + name, kSymbolSize));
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
