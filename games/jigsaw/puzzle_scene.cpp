// Builds "Puzzle": the camera framing the board for the screen's shape, the backdrop, the
// selection menu, the finish screen with its confetti and cheering hosts, and the controller
// with the pictures and the sizes' templates.
#include "games/jigsaw/puzzle_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "games/jigsaw/board_layout.h"
#include "games/jigsaw/controller.h"
#include "games/jigsaw/image_menu_item.h"
#include "games/jigsaw/puzzle_builder.h"
#include "games/jigsaw/puzzle_camera_fixer.h"
#include "games/jigsaw/puzzle_template.h"
#include "level/cheer_parts.h"
#include "level/overlay_particles.h"
#include "localization/autotranslated_text.h"

namespace Puzzle {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// The pictures, in the menu's order (assets/games/jigsaw/pictures/).
constexpr const char* kPictures[] = {"station", "bridge", "hosts", "night", "harbour", "picnic", "snow", "market"};

// The finish canvas sorts above the menu's, so the finish screen covers the menu if both are
// shown.
constexpr int   kMenuOrder = 5, kFinishOrder = 30;
constexpr float kFinishScreenTime = 5;
constexpr Vec2  kThumb{214, 160};  // canvas units
const engine::Color kInk{0.169f, 0.129f, 0.251f, 1};
const std::string   kArt = "games/jigsaw/";

const AutotranslatedText::Table kDone{
    {"br", "You did it!"}, {"es", "¡Lo lograste!"}, {"en", "You did it!"},   {"it", "Ce l'hai fatta!"},
    {"de", "Geschafft!"},  {"fr", "Tu as réussi !"}, {"ru", "Получилось!"}, {"pt", "Você conseguiu!"},
    {"la", "¡Lo lograste!"}, {"pl", "Udało się!"},
};

// The shapes the camera is configured for: tablets, phones and long phones.
std::vector<CameraValues> CameraConfigurations() {
  // The tray's border runs along both sides of each axis, hence twice its width on top of 1200 by
  // 900.
  const Vec2 board{1200 + 2 * BoardLayout::kTrayBorder, 900 + 2 * BoardLayout::kTrayBorder};
  // The ratios are about 1.33, 1.78 and 2.17. A 2:1 screen is 0.22 away from Phone and 0.17 from
  // LongPhone, so the fixer takes LongPhone.
  return {BoardLayout::Frame("Tablet", 4.0f / 3, board), BoardLayout::Frame("Phone", 16.0f / 9, board),
          BoardLayout::Frame("LongPhone", 19.5f / 9, board)};
}

// Returns the camera already framed, because activating the object wakes the fixer. Backdrop and
// Confetti measure the view through this camera, so they have to run after it.
engine::Camera* MainCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  object->SetActive(false);  // the fixer frames the board when it wakes, with its values set
  auto* camera            = object->AddComponent<engine::Camera>();
  camera->backgroundColor = {0.55f, 0.80f, 0.93f, 1};
  auto* fixer             = object->AddComponent<PuzzleCameraFixer>();
  fixer->cameraValues     = CameraConfigurations();
  fixer->cam              = camera;
  object->SetActive(true);
  return camera;
}

// The playroom wall behind the board, grown to cover the view.
void Backdrop(const engine::Camera& camera) {
  std::shared_ptr<engine::Sprite> art = engine::Resources::LoadSprite(kArt + "backdrop");
  // Without the art the scene simply has no backdrop, and the camera's background colour shows
  // instead.
  if (!art) return;
  const engine::Rect seen = camera.worldBounds();
  GameObject* object = GameObject::Create("Backdrop");
  object->transform().SetLocalPosition({seen.Center().x, seen.Center().y, 5});
  const Vec2  size  = art->worldSize();
  // The larger of the two ratios covers both axes. A view of 20 by 10 over art of 10 by 10 gives 2
  // and 1, so the art grows by 2, and the extra 2 percent keeps its edges out of sight.
  const float scale = std::max(seen.w / size.x, seen.h / size.y) * 1.02f;
  object->transform().SetLocalScale({scale, scale, 1});
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = art;
  // Far below the usual orders, so that the board's sprites draw in front of it.
  renderer->sortingOrder = -100;
}

// Positions are offsets from the parent's middle: a negative x lies to the left, a negative y
// below.
RectTransform* Place(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt({0.5f, 0.5f}, at, size);
  return rt;
}

// An empty art name leaves the sprite null for the caller to fill in. Pictures ignore touches by
// default, so decoration never blocks what lies under it; whoever needs presses must switch
// raycastTarget back on, as Pressable does.
engine::Image* Picture(const std::string& name, GameObject* parent, const std::string& art, Vec2 at, Vec2 size) {
  auto* image           = Place(name, parent, at, size)->gameObject().AddComponent<engine::Image>();
  image->sprite         = art.empty() ? nullptr : engine::Resources::LoadSprite(art);
  image->preserveAspect = true;
  image->raycastTarget  = false;
  return image;
}

engine::Button* Pressable(engine::Image& image, std::function<void()> action) {
  image.raycastTarget                = true;
  // Nearly transparent pixels do not count as a hit, so a press on the empty corners of the art's
  // rectangle is not taken by the button.
  image.alphaHitTestMinimumThreshold = 0.1f;
  auto* button                       = image.gameObject().AddComponent<engine::Button>();
  button->pressedScale               = 0.92f;
  button->onClick.Subscribe(std::move(action));
  return button;
}

// The selection menu: the pictures in two rows, the sizes and the play button below them.
void Menu(Controller& controller, const std::vector<std::shared_ptr<SizeTemplate>>& sizes) {
  GameObject* canvas = GameObject::Create("MenuCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kMenuOrder;
  RectTransform* menu = RectTransform::Create("SelectionMenu", canvas);
  menu->StretchToParent();
  controller.menuObject = &menu->gameObject();

  GameObject* panel = &Picture("MenuPanel", &menu->gameObject(), "UI/panel", {45, -12}, {1060, 706})->gameObject();
  // The panel is stretched to exactly the given size instead of keeping the art's proportions.
  panel->GetComponent<engine::Image>()->preserveAspect = false;

  // The callbacks below can outlive the controller, so they hold a handle and do nothing once it
  // no longer resolves.
  engine::Handle<Controller> owner(&controller);
  for (int i = 0; i < int(std::size(kPictures)); ++i) {
    // Four columns centred on the panel, at x = -357, -119, 119 and 357. Picture 6 is column 2 of
    // the second row: (2 - 1.5) * 238 = 119, y = -8.
    const Vec2 at{(float(i % 4) - 1.5f) * 238, i < 4 ? 176.0f : -8.0f};
    engine::Image* frame = Picture("PuzzlePicture" + std::to_string(i), panel, kArt + "selection_frame", at,
                                   kThumb + Vec2{34, 34});
    frame->preserveAspect = false;
    // Only the frame's image is switched off, not its object, so the picture and border under it
    // stay visible. The first frame starts lit, in step with the default puzzleImage set after the
    // loop.
    frame->SetEnabled(i == 0);
    engine::Image* picture = Picture("Picture", &frame->gameObject(), "", {}, kThumb);
    picture->raycastTarget = true;  // the item takes the press while its frame is off
    Picture("Border", &frame->gameObject(), kArt + "thumb_border", {}, kThumb + Vec2{8, 8})->preserveAspect = false;
    frame->gameObject().AddComponent<ImageMenuItem>();
    controller.imageMenuImages.emplace_back(frame);
    // Pushed even when loading gives null, so that puzzleImages and imageMenuImages keep the same
    // index for the same picture.
    controller.puzzleImages.push_back(engine::Resources::LoadSprite(kArt + "pictures/" + kPictures[i]));
  }
  // Gives Play a picture to use before the player has chosen one.
  if (!controller.puzzleImages.empty()) controller.puzzleImage = controller.puzzleImages.front();

  // The sizes: a symbol over each stop of the slider.
  const float left = -330, right = 50, symbolsY = -163, sliderY = -258;
  // The slider's rectangle runs from the first stop to the last; its picture reaches past both
  // ends, and the whole height of the handle takes touches.
  RectTransform* track = Place("SizeSlider", panel, {(left + right) / 2, sliderY}, {right - left, 96});
  // Fully transparent: it draws nothing, but gives the slider's rectangle an image that can be
  // touched.
  track->gameObject().AddComponent<engine::Image>()->color = {1, 1, 1, 0};
  // The stops are 380 apart, so the groove is about 424 wide and reaches some 22 units past each
  // end.
  engine::Image* groove = Picture("Track", &track->gameObject(), kArt + "slider_track", {}, {(right - left) * 420 / 376, 70});
  groove->preserveAspect = false;
  auto* slider           = track->gameObject().AddComponent<engine::Slider>();
  // The values run over the size indices, 0 to 2 for three sizes. Taking at least 1 before
  // subtracting keeps an empty list at 0, where the unsigned size would wrap round to a huge
  // number.
  slider->maxValue       = float(std::max<std::size_t>(sizes.size(), 1) - 1);
  engine::Image* knob    = Picture("SizeHandle", &track->gameObject(), kArt + "slider_handle", {}, {96, 96});
  slider->handleRect     = &knob->rectTransform();
  slider->onValueChanged.Subscribe([owner](float v) {
    if (Controller* c = owner.Get()) c->SelectPuzzleSize(v);
  });
  engine::Handle<engine::Slider> sizeSlider(slider);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Three sizes stand at -330, -140 and 50, over the slider's stops. A single size is placed at
    // the left end, since the formula would divide by zero.
    const float x = sizes.size() > 1 ? left + (right - left) * float(i) / float(sizes.size() - 1) : left;
    engine::Image* symbol = Picture("Size" + std::to_string(i), panel, "", {x, symbolsY}, {132, 100});
    symbol->sprite        = sizes[i]->symbol;
    // A tap moves the slider rather than calling the controller, so the handle follows and the
    // size is chosen along the same path as a drag.
    Pressable(*symbol, [sizeSlider, i] {
      if (engine::Slider* s = sizeSlider.Get()) s->SetValue(float(i));
    });
    // The index here is the slider's value and also the index into puzzleTemplates, which
    // BuildScene fills from the same list; the three must keep one order.
    controller.outlineSprites.push_back(sizes[i]->symbol);
  }

  engine::Image* chosen = Picture("ChosenSize", panel, "", {178, -208}, {104, 78});
  // The preview starts on the first size; with no sizes loaded it keeps its null sprite.
  if (!controller.outlineSprites.empty()) chosen->sprite = controller.outlineSprites.front();
  controller.dificultyImage = chosen;
  engine::Image* play = Picture("PuzzlePlay", panel, "UI/button_play", {330, -225}, {176, 176});
  Pressable(*play, [owner] {
    if (Controller* c = owner.Get()) c->Play();
  });
}

// Two confetti cannons at the view's lower corners, shooting up and inward.
GameObject* Confetti(const engine::Camera& camera) {
  const engine::Rect seen  = camera.worldBounds();
  // Lengths, speeds and gravity below are multiplied by this. An orthographic size of 7.5 gives
  // 1.5, so the start speed becomes 9.75 to 13.5.
  const float        scale = camera.orthographicSize / 5;  // tuned for a view 10 units high
  GameObject* root = GameObject::Create("Confetis");
  root->transform().SetLocalPosition({seen.Center().x, seen.Center().y, 0});
  for (int side = 0; side < 2; ++side) {
    GameObject* cannon = GameObject::Create(side ? "RightCannon" : "LeftCannon", root);
    // Relative to the root at the view's centre: in a view 16 by 10 with scale 1 the cannons sit
    // at x = -7.4 and 7.4, y = -5.
    cannon->transform().SetLocalPosition({(side ? 1 : -1) * (seen.w / 2 - 0.6f * scale), -seen.h / 2, 0});
    // Each kind has its own sprite and therefore needs its own particle system, six for each
    // cannon.
    for (int kind = 0; kind < 6; ++kind) {
      auto* ps            = GameObject::Create("Confetti" + std::to_string(kind), cannon)->AddComponent<OverlayParticleSystem>();
      ps->sprite          = engine::Resources::LoadSprite("UI/confetti_" + std::to_string(kind));
      ps->looping         = false;
      ps->duration        = 2;
      ps->rateOverTime    = 0;
      // With a continuous rate of zero the bursts are the only source of particles. They start at
      // 0, 0.5 and 1.1, all inside the duration of 2; a later one would be lost, as the system
      // does not loop.
      ps->bursts          = {{0, 8, 1, 0.01f}, {0.5f, 5, 1, 0.01f}, {1.1f, 4, 1, 0.01f}};
      ps->startLifetime   = {2.6f, 3.6f};
      ps->startSpeed      = {6.5f * scale, 9 * scale};
      ps->startSize       = {0.22f * scale, 0.34f * scale};
      ps->startRotation   = {0, 360};
      ps->angularVelocity = {-420, 420};
      // A throw's height grows with speed squared over gravity. Scaling both by the same factor
      // makes the height grow by that factor too, so the arcs fill the same share of any view.
      ps->gravityModifier = 0.5f * scale;
      ps->shape.type      = engine::EmitShape::Cone;
      ps->shape.radius    = 0.3f * scale;
      // Both directions lean 14 degrees from straight up at 90, mirrored so that each cannon aims
      // towards the middle.
      ps->shape.direction = side ? 104.0f : 76.0f;
      ps->shape.spread    = 28;
      // The colour stays white and the opacity holds until 80 percent of a particle's life, then
      // falls to nothing; for a life of 3 seconds the fade takes the last 0.6.
      ps->colorOverLifetime =
          engine::Gradient({{0, engine::Color::White()}, {1, engine::Color::White()}}, {{0, 1}, {0.8f, 1}, {1, 0}});
    }
  }
  return root;
}

// The finish screen: the finished board under a light veil, a banner, the three hosts cheering
// and confetti flying over it all.
void Finish(Controller& controller, const engine::Camera& camera) {
  GameObject* canvas = GameObject::Create("FinishCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kFinishOrder;
  RectTransform* screen = RectTransform::Create("PuzzleFinish", canvas);
  screen->StretchToParent();
  RectTransform* veil = RectTransform::Create("Veil", &screen->gameObject());
  veil->StretchToParent();
  // Created before its siblings, so the banner and the hosts draw over the veil and are not tinted
  // by it.
  veil->gameObject().AddComponent<engine::Image>()->color = {1, 0.97f, 0.88f, 0.25f};  // takes every touch

  RectTransform* overlay = RectTransform::Create("ConfettiOverlay", &screen->gameObject());
  overlay->StretchToParent();
  auto* confettiArt = overlay->gameObject().AddComponent<ParticlesGraphic>();

  GameObject* banner = &Picture("Banner", &screen->gameObject(), kArt + "banner", {0, 272}, {620, 170})->gameObject();
  RectTransform* title = Place("Title", banner, {0, 8}, {500, 90});
  auto* label        = title->gameObject().AddComponent<engine::Text>();
  label->text        = "You did it!";
  label->fontSize    = 64;
  label->bold        = true;
  label->alignment   = engine::Alignment::MiddleCenter;
  label->wrap        = false;
  // The text stays on one line, so a translation too long for the box has to shrink instead, from
  // 64 down to 28 at the least.
  label->bestFit     = true;
  label->minFontSize = 28;
  label->color       = kInk;
  label->raycastTarget = false;
  title->gameObject().AddComponent<AutotranslatedText>(kDone);

  // The hosts stand at the bottom corners, beside the board.
  RectTransform* hosts = RectTransform::Create("Hosts", &screen->gameObject());
  // The anchors span the parent's bottom edge, so the width follows the screen while sizeDelta
  // adds nothing to it and fixes the height at 300.
  hosts->anchorMin = {0, 0};
  hosts->anchorMax = {1, 0};
  hosts->pivot     = {0.5f, 0};
  hosts->sizeDelta = {0, 300};
  Cheer::AddHostFigure(&hosts->gameObject(), "CheerVarrow", "Varrow", {-500, -140}, 0.5f, false);
  Cheer::AddHostFigure(&hosts->gameObject(), "CheerGandle", "Gandle", {500, -140}, 0.5f, true);

  GameObject* confetis = Confetti(camera);
  // The particle systems are world objects outside the canvas; the overlay is pointed at their
  // root to draw them within the finish screen.
  confettiArt->source  = confetis;
  controller.finishScreen = &screen->gameObject();
  controller.confetis     = confetis;
}

}  // namespace

// The order matters: the camera must be framed before Backdrop and Finish measure its view, and
// the sizes must be loaded before Menu lays out a stop for each. The controller's object stays
// inactive until the last line.
void BuildScene(engine::Scene&) {
  engine::Camera* camera = MainCamera();
  Backdrop(*camera);

  std::vector<std::shared_ptr<SizeTemplate>> sizes;
  // Shared ownership lets the templates outlive this function: the closures stored in
  // puzzleTemplates keep them for as long as the controller may build from them.
  for (SizeTemplate& size : SizeTemplate::LoadAll()) sizes.push_back(std::make_shared<SizeTemplate>(std::move(size)));

  GameObject* root = GameObject::Create("PuzzleController");
  root->SetActive(false);  // the controller wakes, and shows the menu, once its fields are set
  auto* controller = root->AddComponent<Controller>();
  Menu(*controller, sizes);
  Finish(*controller, *camera);

  engine::Handle<Controller> owner(controller);
  // Each entry is a factory that builds its puzzle when called, not now. It captures its own copy
  // of the shared pointer, and yields null if the controller is gone by then.
  for (const auto& size : sizes)
    controller->puzzleTemplates.push_back([size, owner]() -> Puzzle* {
      Controller* c = owner.Get();
      return c ? BuildPuzzle(*size, *c) : nullptr;
    });
  controller->finishScreenTime = kFinishScreenTime;
  controller->uiSelectionAudio = engine::Resources::LoadClip("Sounds/puzzleSelect");
  controller->clickSound       = engine::Resources::LoadClip("Sounds/clickButtonMenu");
  controller->backgroundSound  = engine::Resources::LoadClip("Music/jigsaw");
  controller->instructions     = engine::Resources::LoadClip("Narrations/br/instructionJigsaw");
  controller->doneNarration    = engine::Resources::LoadClip("Narrations/br/jigsawDone");
  root->SetActive(true);
}

// Only hands over the builder; no object is created until the engine calls it for this scene.
void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Puzzle
