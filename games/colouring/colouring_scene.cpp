// Builds "Colouring": the camera, the painting room (wall, shelf, the sheet of paper), the
// picture holder with its animator and the picture templates, the colour buttons on the shelf,
// the progress bar, the star burst, the tutorial hand and the controller with the game's values.
#include "games/colouring/colouring_scene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/colouring/controller.h"
#include "games/colouring/picture_motion.h"
#include "games/colouring/picture_prefab.h"
#include "games/colouring/pictures.h"
#include "level/hand.h"
#include "level/hand_prefab.h"
#include "level/overlay_particles.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace Areas {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr int   kButtons      = 8;     // colour buttons: the largest palette
constexpr float kButtonSize   = 104;   // canvas units
constexpr float kButtonPitch  = 116;
constexpr float kButtonsUp    = 70;    // the buttons' centres above the bottom edge
constexpr float kShelfHeight  = 150;
constexpr float kShelfTop     = 134;   // where things stand on it, above the bottom edge
constexpr float kBarFromTop   = 50;    // the bar's centre below the top edge
const Vec2      kBarSize{480, 52};
constexpr float kPictureTop    = 90;   // room above the picture's paper (the bar)
constexpr float kPictureBottom = 146;  // and below it (the colour buttons)
constexpr float kPaperMargin   = 40.0f / 800;  // the paper around the picture, of its width
constexpr float kMarkerShare   = 0.064f;       // a number marker's diameter, of the picture's width
constexpr float kHostRoom      = 230;           // room kept beside the paper on each side, for Pimsy and the brushes
const engine::Color kBarColor{1, 0.56f, 0.78f, 1};  // Pimsy's pink

const std::string kUi = "games/colouring/ui/";

// The canvas in canvas units: the reference area always fits, the rest of the screen widens it
// one way.
Vec2 CanvasSize() {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  const float scale = std::min(w / engine::Screen::kReferenceWidth, h / engine::Screen::kReferenceHeight);
  return {w / scale, h / scale};
}

RectTransform* Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  return rt;
}

engine::Image* Picture(RectTransform& rt, const std::string& sprite, bool touches = false) {
  auto* image          = rt.gameObject().AddComponent<engine::Image>();
  image->sprite        = engine::Resources::LoadSprite(sprite);
  image->raycastTarget = touches;
  return image;
}

void MainCamera() {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = eye->AddComponent<engine::Camera>();
  camera->orthographicSize = float(engine::Screen::height()) / 200.0f;  // a world unit is 100 pixels
  camera->backgroundColor  = {0.94f, 0.9f, 1, 1};
}

// The star burst, drawn by the canvas over the picture.
void Stars(GameObject* canvas) {
  GameObject* purse         = GameObject::Create("Wallet");
  auto*       wallet        = purse->AddComponent<Wallet>();
  GameObject* emitter       = GameObject::Create("Stars", purse);
  emitter->SetActive(false);
  ConfigureStarBurst(*emitter->AddComponent<OverlayParticleSystem>());
  wallet->particlesTemplate = emitter;
  RectTransform* rt = RectTransform::Create("Stars", canvas);
  rt->StretchToParent();
  rt->gameObject().AddComponent<ParticlesGraphic>()->source = purse;
}

// The colour buttons, Swatch0 .. on the shelf, each pressing SelectColor with its index. The
// row centres the buttons a picture shows.
void ColourButtons(GameObject* canvas, Controller& game) {
  RectTransform* row = Place("Swatches", canvas, {0.5f, 0}, {0, kButtonsUp - kButtonSize / 2}, {kButtonPitch * kButtons, kButtonSize});
  auto* layout                  = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing               = kButtonPitch - kButtonSize;
  layout->childAlignment        = engine::Alignment::MiddleCenter;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  engine::Handle<Controller> self(&game);
  for (int i = 0; i < kButtons; ++i) {
    RectTransform* rt = Place("Swatch" + std::to_string(i), &row->gameObject(), {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize});
    engine::Image* swatch = Picture(*rt, kUi + "swatch", true);
    swatch->alphaHitTestMinimumThreshold = 0.1f;  // the blob, not its square
    auto* button         = rt->gameObject().AddComponent<engine::Button>();
    button->pressedScale = 0.9f;
    button->onClick.Subscribe([self, i] {
      if (Controller* c = self.Get()) c->SelectColor(i);
    });
    RectTransform* rim = RectTransform::Create("Rim", &rt->gameObject());
    rim->StretchToParent();
    Picture(*rim, kUi + "swatch_rim");
    RectTransform* label = RectTransform::Create("Number", &rt->gameObject());
    label->StretchToParent();
    auto* text          = label->gameObject().AddComponent<engine::Text>();
    text->text          = std::to_string(i + 1);
    text->fontSize      = 52;
    text->bold          = true;
    text->wrap          = false;
    text->alignment     = engine::Alignment::MiddleCenter;
    text->raycastTarget = false;
    RectTransform* mark = Place("Selection", &rt->gameObject(), {0.5f, 0.5f}, {0, 0}, {kButtonSize * 1.3f, kButtonSize * 1.3f});
    Picture(*mark, kUi + "selection");
    mark->gameObject().SetActive(false);

    game.colorsButtons.emplace_back(&rt->gameObject());
    game.colorsAreas.emplace_back(swatch);
    game.textButtons.emplace_back(text);
    game.colorsSelection.emplace_back(&mark->gameObject());
  }
}

// Pimsy beside the paper and a jar of brushes on the other side, both standing on the shelf,
// where the screen leaves room.
void Decorations(GameObject* canvas, Vec2 canvasSize, Vec2 paper) {
  const float room = (canvasSize.x - paper.x) / 2;
  if (room < kHostRoom) return;
  const float width = std::min(room - 40, 300.0f);
  RectTransform* host = Place("Host", canvas, {1, 0}, {-(room - width) / 2, kShelfTop}, {width, width});
  if (const auto& still = Picture(*host, "Trains/Stills/Pimsy")->sprite)
    host->sizeDelta = {width, width * float(still->rect().h) / float(still->rect().w)};
  const float jar = std::min(width * 0.6f, 170.0f);
  Picture(*Place("Brushes", canvas, {0, 0}, {(room - jar) / 2, kShelfTop}, {jar, jar * 4 / 3}), kUi + "brushes");
}

}  // namespace

void BuildScene(engine::Scene&) {
  MainCamera();
  const Vec2 size = CanvasSize();
  auto*      canvas = GameObject::Create("ColouringCanvas")->AddComponent<engine::Canvas>();
  GameObject* root  = &canvas->gameObject();

  RectTransform* wall = RectTransform::Create("Wall", root);
  wall->StretchToParent();
  Picture(*wall, kUi + "wall");
  Picture(*Place("Shelf", root, {0.5f, 0}, {0, 0}, {size.x + 20, kShelfHeight}), kUi + "shelf");

  // The picture: as large as fits between the bar and the shelf, in the page's shape.
  const float roomH    = size.y - kPictureTop - kPictureBottom;
  const float ratio    = kArtSize.y / kArtSize.x;
  const float pictureW = std::min(roomH / (ratio + 2 * kPaperMargin), (size.x - 2 * kHostRoom) / (1 + 2 * kPaperMargin));
  const Vec2  picture{pictureW, pictureW * ratio};
  const Vec2  paper{picture.x + 2 * kPaperMargin * pictureW, picture.y + 2 * kPaperMargin * pictureW};
  const float centreY = (kPictureBottom - kPictureTop) / 2;  // from the canvas centre, up
  Decorations(root, size, paper);

  RectTransform* sheet = Place("PictureArea", root, {0.5f, 0.5f}, {0, centreY}, paper);
  Picture(*sheet, kUi + "paper");
  RectTransform* holder = Place("Picture", &sheet->gameObject(), {0.5f, 0.5f}, {0, 0}, picture);

  auto* game = GameObject::Create("ColouringController")->AddComponent<Controller>();
  game->itemParent      = &holder->gameObject();
  // The sheet comes and goes with its picture.
  game->areaAnimControl = PictureMotion::Add(sheet->gameObject(), size.x, game->durationAnimation);

  // The templates wait switched off, in a rectangle of the picture's size.
  RectTransform* templates = Place("Templates", root, {0.5f, 0.5f}, {0, 0}, picture);
  templates->gameObject().SetActive(false);
  for (const PictureArt& art : Pictures())
    game->items.emplace_back(BuildPicture(art, &templates->gameObject(), picture.x * kMarkerShare));

  Stars(root);
  ColourButtons(root, *game);
  ProgressBar* bar = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kBarColor, {0.5f, 1});
  // The game sets the bar before the bar starts: its first glide must start from empty.
  if (engine::Image* fill = bar->contentMask.Get()) fill->fillAmount = bar->startAt;
  game->progressBar = bar;
  game->hand        = HandPrefab::CreateScreen(canvas->rectTransform());

  game->train            = Level::Train::Pimsy;
  game->backgroundSound  = engine::Resources::LoadClip("Music/colouring");
  game->instructionSound = engine::Resources::LoadClip("Narrations/br/instructionColouring");
  game->areaSound        = engine::Resources::LoadClip("Sounds/colouringArea");
  game->selectSound      = engine::Resources::LoadClip("Sounds/colouringPick");
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Areas
