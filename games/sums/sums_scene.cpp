// Builds "Sums" on one canvas: the background covering the screen, the board hanging from the
// top, the yard standing on the bottom (canon, rails, train, buttons, number row), the progress
// bar, the tutorial hand over everything, a camera and the controller with its values.
#include "games/sums/sums_scene.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/sums/controller.h"
#include "games/sums/number.h"
#include "games/sums/sums_animations.h"
#include "games/sums/visual_number.h"
#include "level/cheer_parts.h"
#include "level/hand.h"
#include "level/hand_prefab.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"

namespace Sums {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

const engine::Color kInk{0.169f, 0.129f, 0.251f, 1};     // outline #2b2140
const engine::Color kOrange{1, 0.624f, 0.11f, 1};        // the first addend, #ff9f1c
const engine::Color kBlue{0.247f, 0.655f, 0.941f, 1};    // the second, #3fa7f0
const engine::Color kGreen{0.486f, 0.812f, 0.353f, 1};   // the result, #7ccf5a
const engine::Color kSky{0.56f, 0.83f, 1, 1};           // behind the background, #8fd3ff
const engine::Color kBarColor{0.18f, 0.77f, 0.71f, 1};   // Gandle's teal, #2ec4b6

// Canvas units on the 1334 x 750 reference.
constexpr Vec2  kBarSize{480, 52};
constexpr float kBarFromTop = 50;
constexpr Vec2  kBoardSize{900, 200};
constexpr float kBoardFromTop = 200;          // the board's centre below the top edge
constexpr Vec2  kYardSize{1334, 460};         // standing on the bottom edge
constexpr float kBackgroundRatio = 1.8f;      // background.svg, 1800 x 1000

// Yard units, from the yard's centre (y up).
constexpr Vec2  kCanon{-470, 6};
constexpr Vec2  kCanonSize{300, 220};
constexpr Vec2  kMuzzle{116, 65};             // canon.svg's mouth, from its centre
constexpr Vec2  kWagon{-70, -8};
constexpr Vec2  kWagonSize{380, 180};
constexpr Vec2  kGandle{282, 18};
constexpr Vec2  kGandleSize{320, 245};
constexpr Vec2  kTrack{0, -114};
constexpr Vec2  kTrackSize{2000, 60};
constexpr Vec2  kCheck{560, 150};
constexpr Vec2  kReset{560, 0};
constexpr Vec2  kRoundButton{120, 120};
constexpr float kNumbersY   = -174;
constexpr float kNumberStep = 104;
constexpr Vec2  kNumberSize{92, 92};

// Wagon units, from the wagon's centre.
constexpr Vec2  kPlate{0, 24};                // the count plate on its side
constexpr Vec2  kBack{0, 100};
constexpr Vec2  kBackSize{350, 70};
constexpr Vec2  kRockSize{64, 54};
constexpr Vec2  kLanding{0, 120};             // where a flying rock drops in
// The rocks in loading order: the bottom row left to right, then the middle one, then the top.
constexpr Vec2 kRocks[] = {{-105, 96}, {-35, 96}, {35, 96}, {105, 96}, {-70, 136},
                           {0, 136},   {70, 136}, {-35, 176}, {35, 176}};
constexpr float kRockTurn[] = {-8, 12, -4, 9, 15, -10, 5, -14, 7};

// Board units, from the board's centre.
constexpr float kXGroup = -300, kPlus = -150, kYGroup = 0, kEquals = 150, kResult = 300;
constexpr float kDigitY = 58, kDotsY = -56;
constexpr Vec2  kDigitBox{150, 140};  // taller than a line: a label cuts what passes its box
constexpr Vec2  kDotSize{32, 32};
constexpr float kDotStep = 40;
constexpr int   kDotsPerRow = 4, kDotRows = 2;  // eight places: every addend of the default bounds

// Game values.
constexpr int   kMaxSum          = 9;
constexpr float kTrainGoodTime   = 2.0f;
constexpr float kTrainAddTime    = 1.0f;
constexpr float kTrainResetTime  = 1.0f;
constexpr float kNumberGoodTime  = 2.0f;

RectTransform* Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, at, size);
  return rt;
}
RectTransform* Centred(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  return Place(name, parent, {0.5f, 0.5f}, at, size);
}

engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& art, Vec2 at, Vec2 size) {
  auto* image           = Centred(name, parent, at, size)->gameObject().AddComponent<engine::Image>();
  image->sprite         = engine::Resources::LoadSprite(art);
  image->preserveAspect = true;
  image->raycastTarget  = false;
  return image;
}
engine::Image* Art(GameObject* parent, const std::string& name, const std::string& art, Vec2 at, Vec2 size) {
  return Picture(parent, name, "games/sums/" + art, at, size);
}

engine::Text* Label(GameObject* parent, const std::string& name, Vec2 at, Vec2 box, float size, engine::Color fill,
                    float outline) {
  auto* label          = Centred(name, parent, at, box)->gameObject().AddComponent<engine::Text>();
  label->fontSize      = size;
  label->bold          = true;
  label->alignment     = engine::Alignment::MiddleCenter;
  label->wrap          = false;
  label->color         = fill;
  label->outline       = outline;
  label->outlineColor  = kInk;
  label->raycastTarget = false;
  return label;
}

// A picture that takes presses where it is drawn and calls action on a click.
template <typename Action>
engine::Button* Pressable(engine::Image& image, Action action) {
  image.raycastTarget                = true;
  image.alphaHitTestMinimumThreshold = 0.1f;
  auto* button                       = image.gameObject().AddComponent<engine::Button>();
  button->pressedScale               = 0.92f;
  button->tintTransition             = false;
  button->onClick.Subscribe(action);
  return button;
}

// Calls method on the controller, if it still exists, when a button is pressed.
auto Call(Controller* game, void (Controller::*method)()) {
  return [h = engine::Handle<Controller>(game), method] {
    if (Controller* c = h.Get()) (c->*method)();
  };
}

void Background(GameObject* root) {
  engine::Image* sky = Art(root, "Background", "background", {0, 0}, {1800, 1000});
  sky->preserveAspect = false;
  auto* fitter        = sky->gameObject().AddComponent<engine::AspectRatioFitter>();
  fitter->aspectMode  = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
  fitter->aspectRatio = kBackgroundRatio;
}

// One addend: its digit over its eight dot places, the dots shown one by one.
VisualNumber* Addend(GameObject* board, const std::string& name, float x, const std::string& dot, engine::Color color,
                     engine::Handle<engine::Text>& digit) {
  digit = Label(board, name + "Text", {x, kDigitY}, kDigitBox, 88, color, 7);
  GameObject* row = &Centred(name + "Dots", board, {x, kDotsY}, {kDotStep * kDotsPerRow, kDotStep * kDotRows})->gameObject();
  auto* visual = row->AddComponent<VisualNumber>();
  for (int k = 0; k < kDotsPerRow * kDotRows; ++k) {
    Vec2 at{(float(k % kDotsPerRow) - (kDotsPerRow - 1) / 2.0f) * kDotStep,
            ((kDotRows - 1) / 2.0f - float(k / kDotsPerRow)) * kDotStep};
    Art(row, "Slot" + std::to_string(k), "dot_slot", at, kDotSize);
    visual->dotsObjects.emplace_back(&Art(row, "Dot" + std::to_string(k), dot, at, kDotSize)->gameObject());
  }
  return visual;
}

void Board(GameObject* root, Controller& game) {
  // At the same share of the height on every screen: taller screens spread board and yard apart.
  RectTransform* place = Place("Board", root, {0.5f, 1 - kBoardFromTop / 750}, {0, 0}, kBoardSize);
  place->pivot       = {0.5f, 0.5f};
  GameObject* board  = &place->gameObject();
  Art(board, "Sign", "board", {0, 0}, {kBoardSize.x, kBoardSize.y * 1.1f})->preserveAspect = false;
  game.x_Visual = Addend(board, "X", kXGroup, "dot_x", kOrange, game.x_Text);
  game.y_Visual = Addend(board, "Y", kYGroup, "dot_y", kBlue, game.y_Text);
  Label(board, "Plus", {kPlus, 4}, {90, 110}, 90, kInk, 0)->text = "+";
  Label(board, "Equals", {kEquals, 4}, {90, 110}, 90, kInk, 0)->text = "=";
  Art(board, "ResultBox", "result_box", {kResult, 0}, {140, 140});
  game.z_Text = Label(board, "ZText", {kResult, 2}, {130, 140}, 88, kGreen, 7);
}

void Canon(GameObject* yard, Controller& game, Vec2 landing) {
  engine::Image* hit = Art(yard, "Canon", "canon", kCanon, kCanonSize);
  hit->color.a        = 0;  // the canon's press area: the picture is its Body child, which moves
  GameObject* canon   = &hit->gameObject();
  Art(canon, "Body", "canon", {0, 0}, kCanonSize);
  Art(canon, "FlyingRock", "rock_0", kMuzzle, kRockSize)->gameObject().SetActive(false);
  Art(canon, "Puff", "smoke", kMuzzle, {110, 110})->gameObject().SetActive(false);
  Pressable(*hit, Call(&game, &Controller::AddOne));

  auto* animator = canon->AddComponent<engine::Animator>();
  SumsAnimations::Canon(*animator, {{}, {}, kMuzzle, landing});
  game.canonAnimControl  = animator;
  game.canonAddAnimation = SumsAnimations::kFire;
  game.canonAddDuration  = SumsAnimations::kFireLength;
  game.canonTransform    = canon->GetComponent<RectTransform>();
}

void Train(GameObject* yard, Controller& game) {
  RectTransform* group = RectTransform::Create("Train", yard);
  group->StretchToParent();
  GameObject* train = &group->gameObject();

  GameObject* wagon = &Centred("Wagon", train, kWagon, kWagonSize)->gameObject();
  Art(wagon, "Back", "wagon_back", kBack, kBackSize);
  GameObject* load = &Centred("Load", wagon, {0, 0}, kWagonSize)->gameObject();
  for (int k = 0; k < kMaxSum; ++k) {
    engine::Image* rock = Art(load, "Rock" + std::to_string(k), "rock_" + std::to_string(k % 3), kRocks[k], kRockSize);
    rock->transform().SetLocalEulerAngles({0, 0, kRockTurn[k]});
    rock->gameObject().SetActive(false);
    game.rocks.emplace_back(&rock->gameObject());
  }
  Art(wagon, "Front", "wagon_front", {0, 0}, kWagonSize);
  game.accumulatedT = Label(wagon, "Loaded", kPlate, {70, 70}, 58, kInk, 0);
  Art(wagon, "Dust", "smoke", {-190, 40}, {160, 160})->gameObject().SetActive(false);

  Picture(train, "Gandle", "Trains/Stills/Gandle", kGandle, kGandleSize);
  Cheer::AddStarRing(train, "Stars", {kWagon.x, kWagon.y + 90}, 10, 200, 56);
  Cheer::AddConfettiSpray(train, "Confetti", {kWagon.x, kWagon.y + 140}, 12);

  auto* animator = train->AddComponent<engine::Animator>();
  SumsAnimations::Train(*animator, {kWagon, kGandle, {}, {}});
  game.trainAnimControl    = animator;
  game.trainAddTrigger     = SumsAnimations::kAdd;
  game.trainAddDuration    = kTrainAddTime;
  game.trainGoodAnimation  = SumsAnimations::kGood;
  game.trainGoodDuration   = kTrainGoodTime;
  game.trainResetAnimation = SumsAnimations::kReset;
  game.trainResetDuration  = kTrainResetTime;
}

void RoundButtons(GameObject* yard, Controller& game) {
  engine::Image* check = Art(yard, "CheckButton", "check", kCheck, kRoundButton);
  Pressable(*check, Call(&game, &Controller::CheckAnswer));
  game.checkTransform = check->gameObject().GetComponent<RectTransform>();
  engine::Image* reset = Art(yard, "ResetButton", "reset", kReset, kRoundButton);
  Pressable(*reset, Call(&game, &Controller::ResetAnswer));
  game.resetTransform = reset->gameObject().GetComponent<RectTransform>();
}

// Number0 .. Number9: each takes its value from its place in the row.
void NumberRow(GameObject* yard) {
  GameObject* row = &Centred("Numbers", yard, {0, kNumbersY}, {kNumberStep * 10, kNumberSize.y})->gameObject();
  for (int n = 0; n < 10; ++n) {
    engine::Image* tile = Art(row, "Number" + std::to_string(n), "number_button",
                              {(float(n) - 4.5f) * kNumberStep, 0}, kNumberSize);
    Label(&tile->gameObject(), "Digit", {0, 3}, {80, 80}, 60, kInk, 0);
    auto* number = tile->gameObject().AddComponent<Number>();
    Pressable(*tile, [h = engine::Handle<Number>(number)] {
      if (Number* n = h.Get()) n->ButtonCallback();
    });
  }
}

}  // namespace

void BuildScene(engine::Scene&) {
  // The world holds nothing; the camera is there for what the frame draws over the game (the
  // finish screen's confetti, the congratulation's particles).
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = eye->AddComponent<engine::Camera>();
  camera->orthographicSize = 3.75f;
  camera->backgroundColor  = kSky;

  auto*       canvas = GameObject::Create("SumsCanvas")->AddComponent<engine::Canvas>();
  GameObject* root   = &canvas->gameObject();
  auto*       game   = GameObject::Create("SumsController")->AddComponent<Controller>();

  Background(root);
  GameObject* yard = &Place("Yard", root, {0.5f, 0}, {0, 0}, kYardSize)->gameObject();
  Art(yard, "Track", "track", kTrack, kTrackSize);
  const Vec2 landing{kWagon.x + kLanding.x - kCanon.x, kWagon.y + kLanding.y - kCanon.y};
  Train(yard, *game);
  Canon(yard, *game, landing);
  RoundButtons(yard, *game);
  NumberRow(yard);
  Board(root, *game);

  game->bar  = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kBarColor, {0.5f, 1});
  game->hand = HandPrefab::CreateScreen(canvas->rectTransform());

  game->train            = Level::Train::Gandle;
  game->backgroundSound  = engine::Resources::LoadClip("Music/sums");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionSums");
  game->maxSumValue      = kMaxSum;
  for (int n = 0; n <= kMaxSum + 1; ++n)
    game->numbers.push_back(engine::Resources::LoadClip("Narrations/br/number" + std::to_string(n)));
  game->canonSound         = engine::Resources::LoadClip("Sounds/sumsCanon");
  game->rockLandSound      = engine::Resources::LoadClip("Sounds/sumsRockLand");
  game->trainGoodSound     = engine::Resources::LoadClip("Sounds/sumsTrainGood");
  game->trainResetSound    = engine::Resources::LoadClip("Sounds/sumsTrainReset");
  game->numberGoodDuration = kNumberGoodTime;
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Sums
