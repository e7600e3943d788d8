// Builds "Piano": the camera (one world unit to a hundred canvas units, so the notes fall the
// same distance on every screen), the music room, the canvas with the piano's body, lanes,
// stave, keys, the star overlay, the progress bar, the start button and the lose screen, the
// star wallet and the controller with the game's values.
#include "games/piano/piano_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/piano/controller.h"
#include "games/piano/key.h"
#include "games/piano/keyboard.h"
#include "level/overlay_particles.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace Piano {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace Keyboard;

constexpr Vec2          kCaseSize{1240, 280};
constexpr Vec2          kStaffSize{1200, 75};
constexpr float         kStaffAbove = 22;  // the stave's centre above the start line: notes drop out of it
constexpr Vec2          kStartSize{220, 220};
constexpr Vec2          kBarSize{480, 52};
// Used both to place the bar and in HostOnTheStave's fit test, so moving the bar moves the host's
// limit with it.
constexpr float         kBarFromTop = 46;
constexpr float         kHostWidth  = 260;
constexpr float         kHostX      = -400;
constexpr Vec2          kLosePanel{620, 420};
constexpr Vec2          kLosePicture{430, 310};
constexpr float         kBackdropAlpha = 0.55f;
const engine::Color     kBarColor{1, 0.56f, 0.78f, 1};  // Pimsy's pink
const engine::Color     kWall{0.36f, 0.29f, 0.62f, 1};

// Game values.
constexpr float kNoteSpeed             = 1.6f;  // world units a second: 2.5 s from the stave to the keys
constexpr float kPlaySongNegraDuration = 0.45f;
constexpr float kGoodDistance          = 0.45f;
constexpr float kSoonDistance          = 1.1f;
constexpr int   kCorrectNoteStars      = 10;

// The canvas in canvas units on this screen (the whole reference area always fits).
Vec2 CanvasSize() {
  // The smaller ratio wins, so the tighter side matches the reference and the other side gets
  // extra canvas. A screen twice the reference width and three times its height has scale 2: the
  // canvas is one reference width wide and one and a half reference heights high.
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  const float scale = std::min(w / float(engine::Screen::kReferenceWidth), h / float(engine::Screen::kReferenceHeight));
  return {w / scale, h / scale};
}

// Sizes camera and backdrop from the canvas, so that notes in the world line up with the lanes and
// keys of the UI.
void World(Vec2 canvas) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = eye->AddComponent<engine::Camera>();
  // Half the view's height in world units: a canvas 800 units high gives 800 / 100 / 2 = 4.
  // Another value would part the notes from their lanes.
  camera->orthographicSize = canvas.y / kUnitsPerWorld / 2;
  camera->backgroundColor  = kWall;

  GameObject* room = GameObject::Create("MusicRoom");
  room->transform().SetLocalPosition({0, 0, 5});
  auto* renderer         = room->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = engine::Resources::LoadSprite("games/piano/backdrop");
  // Far below the notes' order of 10, so the room stays behind them.
  renderer->sortingOrder = -100;
  if (renderer->sprite) {
    const Vec2  art   = renderer->sprite->worldSize();
    // The larger ratio makes the room cover the whole view, the excess falling outside it. For a
    // view of 12.8 by 7.2 and art of 10 by 7.2 units the ratios are 1.28 and 1, so 1.28 is used
    // and the height overflows.
    const float scale = std::max(canvas.x / kUnitsPerWorld / art.x, canvas.y / kUnitsPerWorld / art.y);
    room->transform().SetLocalScale({scale, scale, 1});
  }
}

GameObject* StartPosition(Vec2 canvas) {
  GameObject* start = GameObject::Create("StartPosition");
  // Turns a height above the canvas's bottom edge into world units from the view's centre: on a
  // canvas 800 units high, (576 - 400) / 100 = 1.76. The key line lies 3.76 lower whatever the
  // canvas height.
  start->transform().SetLocalPosition({0, (kStartLine - canvas.y / 2) / kUnitsPerWorld, 0});
  return start;
}

// The start button breathes a little until it is pressed.
GameObject* StartButton(GameObject* parent, Controller& controller) {
  // Sits halfway between key line and start line, at (200 + 576) / 2 = 388.
  engine::Image* face = Picture("StartButton", parent, "start_button", {0.5f, 0.5f},
                                {0, (kKeyLine + kStartLine) / 2}, kStartSize);
  face->raycastTarget                = true;
  face->alphaHitTestMinimumThreshold = 0.1f;
  auto* button         = face->gameObject().AddComponent<engine::Button>();
  button->pressedScale = 0.9f;
  // The lambda keeps a handle instead of the reference, so a click after the controller is gone
  // finds null and does nothing.
  engine::Handle<Controller> self(&controller);
  button->onClick.Subscribe([self] {
    if (Controller* c = self.Get()) c->StartSong();
  });
  auto breathe = std::make_shared<engine::AnimationClip>("Breathe");
  // Grows to 1.07 at 0.6 s and is back at 1 at 1.2 s; equal ends keep the loop free of a jump.
  // Both axes share the curve, which keeps the picture's proportions.
  const engine::AnimationCurve scale({engine::Keyframe::Auto(0, 1), engine::Keyframe::Auto(0.6f, 1.07f),
                                      engine::Keyframe::Auto(1.2f, 1)});
  breathe->SetCurve("", engine::AnimatedProperty::ScaleX, scale);
  breathe->SetCurve("", engine::AnimatedProperty::ScaleY, scale);
  breathe->loop = true;
  face->gameObject().AddComponent<engine::Animator>()->AddState("Breathe", breathe).loop = true;
  return &face->gameObject();
}

// On a tall screen Pimsy rides on the stave, where a wide one has no room above it.
void HostOnTheStave(GameObject* parent, Vec2 canvas) {
  std::shared_ptr<engine::Sprite> art = engine::Resources::LoadSprite("Trains/Stills/Pimsy");
  if (!art) return;
  // The height follows the art's own proportions: art twice as high as wide becomes 260 by 520.
  const Vec2  size{kHostWidth, kHostWidth * art->worldSize().y / art->worldSize().x};
  // The stave's top edge less 6 units of overlap: 576 + 22 + 37.5 - 6 = 629.5.
  const float feet = kStartLine + kStaffAbove + kStaffSize.y / 2 - 6;
  // Leaves the host out when its head would reach into the progress bar. With square art the head
  // is at 889.5, so the canvas must be at least 889.5 + 46 + 52 = 987.5 units high.
  if (feet + size.y > canvas.y - kBarFromTop - kBarSize.y) return;
  engine::RectTransform* rt = engine::RectTransform::Create("HostOnStave", parent);
  rt->PlaceAt({0.5f, 0}, {kHostX, feet}, size);
  rt->pivot           = {0.5f, 0};
  auto* image         = rt->gameObject().AddComponent<engine::Image>();
  image->sprite       = art;
  image->raycastTarget = false;
}

GameObject* LoseScreen(GameObject* parent) {
  // The dimmed layer is the root of panel and picture, so switching this one object shows or hides
  // the whole screen.
  engine::RectTransform* root = engine::RectTransform::Create("LoseScreen", parent);
  root->StretchToParent();
  auto* dim  = root->gameObject().AddComponent<engine::Image>();  // takes the touches meanwhile
  dim->color = {0.11f, 0.08f, 0.2f, kBackdropAlpha};

  engine::RectTransform* panel = engine::RectTransform::Create("LosePanel", &root->gameObject());
  panel->PlaceAt({0.5f, 0.5f}, {0, 0}, kLosePanel);
  auto* board          = panel->gameObject().AddComponent<engine::Image>();
  board->sprite        = engine::Resources::LoadSprite("UI/panel");
  board->raycastTarget = false;

  engine::RectTransform* picture = engine::RectTransform::Create("SadTrumpet", &panel->gameObject());
  picture->PlaceAt({0.5f, 0.5f}, {0, 0}, kLosePicture);
  auto* trumpet           = picture->gameObject().AddComponent<engine::Image>();
  trumpet->sprite         = Art("lose");
  trumpet->preserveAspect = true;
  trumpet->raycastTarget  = false;
  return &root->gameObject();
}

}  // namespace

void BuildScene(engine::Scene&) {
  const Vec2 canvasSize = CanvasSize();
  // Set up switched off: the controller starts once everything is there.
  GameObject* root = GameObject::Create("PianoController");
  root->SetActive(false);
  auto* game = root->AddComponent<Controller>();

  World(canvasSize);
  GameObject* purse  = GameObject::Create("Wallet");
  GameObject* stars  = GameObject::Create("Stars", purse);
  // Only a template for the wallet, so it must not play by itself.
  stars->SetActive(false);
  ConfigureStarBurst(*stars->AddComponent<OverlayParticleSystem>());  // drawn over the keys, below
  purse->AddComponent<Wallet>()->particlesTemplate = stars;

  auto*       canvas = GameObject::Create("PianoCanvas")->AddComponent<engine::Canvas>();
  // The stage's children are drawn in the order they are made: case, lanes, zones, stave and host,
  // then the keys over the zones' feet, the stars over the keys, and the lose screen on top.
  // Moving a call changes what covers what.
  GameObject* stage  = &canvas->rectTransform().gameObject();
  // The foot is at 200 - 184 - 30 = -14, just below the canvas edge, and the top at 266. The row
  // of keys is 2 * 511 + 136 = 1158 wide, which leaves 41 units of case at each side.
  Picture("PianoCase", stage, "case", {0.5f, 0}, {0, kKeyLine - kKeyHeight - 30}, kCaseSize);
  game->lines     = Lines(stage);
  game->noteZones = Zones(stage);
  // Spans 560.5 to 635.5, with the start line at 576 inside it.
  Picture("Staff", stage, "staff", {0.5f, 0.5f}, {0, kStartLine + kStaffAbove}, kStaffSize);
  HostOnTheStave(stage, canvasSize);
  game->keys = Keys(stage);

  engine::RectTransform* overlay = engine::RectTransform::Create("StarsOverlay", stage);
  overlay->StretchToParent();
  overlay->gameObject().AddComponent<ParticlesGraphic>()->source = purse;

  game->progressBar = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kBarColor, {0.5f, 1});
  game->startButton = StartButton(stage, *game);
  game->loseScreen  = LoseScreen(stage);

  using engine::Resources;
  game->train            = Level::Train::Pimsy;
  game->backgroundSound  = Resources::LoadClip("Music/piano");
  game->instructionSound = Resources::LoadClip("Narrations/br/instructionPiano");
  game->tryAgainVoice    = Resources::LoadClip("Narrations/br/pianoTryAgain");
  game->sadTrumpet       = Resources::LoadClip("Sounds/sadTrumpet");
  game->startSound       = Resources::LoadClip("games/piano/sounds/start");
  // Whatever LoadClip returns is added, so the list has one entry per key and index i stays key i.
  for (int i = 0; i < kKeys; ++i)
    game->noteSounds.push_back(Resources::LoadClip("games/piano/sounds/key" + std::to_string(i)));
  game->noteColors            = NoteColors();
  game->startPosition         = StartPosition(canvasSize);
  game->noteTemplate          = NoteTemplate();
  game->noteSpeed             = kNoteSpeed;
  game->playSongNegraDuration = kPlaySongNegraDuration;
  game->goodDistance          = kGoodDistance;
  game->soonDistance          = kSoonDistance;
  game->correctNoteStars      = kCorrectNoteStars;
  // Has to stay last: a field filled after this could be missing when the controller starts.
  root->SetActive(true);
}

// Only hands over the builder under the scene's name; nothing is created until the engine calls
// it.
void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Piano
