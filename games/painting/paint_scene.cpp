/*
 * Builds the painting scene in code, from the camera to the last button, when the scene manager
 * calls Build. Build makes the controller on a switched-off object, lets one builder after another
 * create its part and store the pieces in the controller's fields, loads the sounds, and switches
 * the object on last. The small makers at the top give the tools, photo and gallery builders a
 * common way to place pictures, make buttons and write animation curves. Button actions made here
 * reach the controller through a handle that is checked at each press, so they do nothing once it
 * is gone.
 */
#include "games/painting/paint_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider2d.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/painting/controller.h"
#include "games/painting/drawable.h"
#include "games/painting/scene_parts.h"
#include "games/painting/sticker.h"

namespace Paint {
namespace SceneParts {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// Position is an offset from the anchor point in the parent, given as fractions: {0, 0} is the
// lower left corner, {1, 1} the upper right. Callers that need the offset to mean the centre set
// the pivot to the middle afterwards.
RectTransform* Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  return rt;
}

// The pivot is put in the middle, so the position names the picture's centre, unlike a bare Place.
// The picture keeps its proportions inside the given size and lets touches through until the
// caller or Pressable says otherwise. With an empty sprite name nothing is loaded and the caller
// supplies the sprite.
engine::Image* Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 anchor,
                       Vec2 position, Vec2 size) {
  RectTransform* rt = Place(name, parent, anchor, position, size);
  rt->pivot         = {0.5f, 0.5f};
  auto* image       = rt->gameObject().AddComponent<engine::Image>();
  if (!sprite.empty()) image->sprite = engine::Resources::LoadSprite(sprite);
  image->preserveAspect = true;
  image->raycastTarget  = false;
  return image;
}

// Turns a picture into a button. It overwrites the picture's touch settings and the pressed scale,
// so a caller that wants other values must set them after this call. Each call adds another Button
// component, so call it once per picture.
engine::Button* Pressable(engine::Image& image, std::function<void()> action) {
  image.raycastTarget                = true;
  image.alphaHitTestMinimumThreshold = 0.1f;  // the round button, not its square
  auto* button                       = image.gameObject().AddComponent<engine::Button>();
  button->pressedScale               = 0.9f;
  // An empty action is allowed and leaves the button without a listener; subscribing it would
  // throw std::bad_function_call at the first press.
  if (action) button->onClick.Subscribe(std::move(action));
  return button;
}

engine::Image* Backdrop(const std::string& name, GameObject* parent, float alpha) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent();
  auto* image  = rt->gameObject().AddComponent<engine::Image>();
  image->color = {0.11f, 0.08f, 0.2f, alpha};
  return image;
}

// Keys are pairs of seconds and value. The automatic tangents ease the motion through the keys,
// which suits movement and scale; fades use Straight.
engine::AnimationCurve Smooth(const std::vector<std::pair<float, float>>& keys) {
  std::vector<engine::Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back(engine::Keyframe::Auto(t, v));
  return engine::AnimationCurve(frames);
}

// The value changes at an even rate between keys: {0, 0} to {0.25, 0.55} stands at 0.275 after
// 0.125 s. A single key makes a constant, used to hold a property at its resting value.
engine::AnimationCurve Straight(const std::vector<std::pair<float, float>>& keys) {
  std::vector<engine::Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back(engine::Keyframe::Linear(t, v));
  return engine::AnimationCurve(frames);
}

// The one curve drives both axes, so the object keeps its proportions at every moment.
void SetScale(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve) {
  clip.SetCurve(path, engine::AnimatedProperty::ScaleX, curve);
  clip.SetCurve(path, engine::AnimatedProperty::ScaleY, curve);
}

// Wraps a controller operation as a button action. The handle is checked at each press, so the
// action may outlive the controller.
std::function<void()> Call(Controller& controller, void (Controller::*operation)()) {
  engine::Handle<Controller> self(&controller);
  return [self, operation] {
    if (Controller* c = self.Get()) (c->*operation)();
  };
}

// One world unit is 100 screen pixels, so the canvas's pixels are the screen's.
void BuildWorld(Controller& controller) {
  const int width = engine::Screen::width(), height = engine::Screen::height();
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = eye->AddComponent<engine::Camera>();
  // The orthographic size is half the view's height in world units: 720 pixels give 3.6, so 7.2
  // units are seen, 100 pixels to each. The collider below divides by the same 100, and the two
  // must agree or the paper would not match the screen.
  camera->orthographicSize = float(height) / 200.0f;
  camera->backgroundColor  = engine::Color::White();  // the paper when no background is chosen

  GameObject* back = GameObject::Create("Background");
  // Behind the paper, which stays at z 0, as seen from the camera at z -10; the sorting order of
  // -10 puts it behind as well. Where the canvas is transparent, this shows through.
  back->transform().SetLocalPosition({0, 0, 5});
  auto* backdrop         = back->AddComponent<engine::SpriteRenderer>();
  backdrop->sortingOrder = -10;
  controller.background  = backdrop;

  GameObject* paper = GameObject::Create("Paper");
  paper->SetLayer(kPaperLayer);
  paper->AddComponent<engine::SpriteRenderer>();
  // Covers the whole view: a 1280 x 720 screen gives 12.8 x 7.2 units. A smaller box would leave a
  // border where the finger paints nothing.
  paper->AddComponent<engine::BoxCollider2D>()->size = {float(width) / 100.0f, float(height) / 100.0f};
  auto* drawable           = paper->AddComponent<Drawable>();
  // A mask with one bit for each layer, not a layer number: layer 5 would be 32. It has to name
  // the layer set on this object above, or no touch would count as being on the canvas.
  drawable->Drawing_Layers = 1u << kPaperLayer;
  controller.paper         = drawable;
}

// The sticker's handles: pictures, their touch areas, and how far their centres stand out from
// the sticker's corner (on both axes), so the close button's area hardly reaches the sticker.
constexpr float kHandle      = 60;
// The touch area reaches 45 from the handle's centre, and the centre stands 26 out, so it covers a
// corner of only 19 x 19 units of the sticker. Enlarging the area without moving the handle out
// takes more of the sticker's own drag area.
constexpr float kHandleTouch = 90;
constexpr float kHandleOut   = 26;

// Placed stickers go on their own canvas, under the tools, so the photo keeps them.
void BuildStickerLayer(Controller& controller) {
  GameObject* root = GameObject::Create("StickersCanvas");
  root->AddComponent<engine::Canvas>()->sortingOrder = kStickersOrder;
  RectTransform* layer = RectTransform::Create("StickerLayer", root);
  layer->StretchToParent();
  controller.stickersParent = layer;

  // The pattern that placed stickers are copied from. It hangs beside the layer and not in it, so
  // it is not among the children of stickersParent.
  RectTransform* shape = Place("StickerTemplate", root, {0.5f, 0.5f}, {0, 0}, {170, 170});
  shape->pivot         = {0.5f, 0.5f};
  GameObject* sticker  = &shape->gameObject();
  // Switched off before its components are added, so the template itself stays out of sight; a
  // copy has to be switched on.
  sticker->SetActive(false);
  auto* image                         = sticker->AddComponent<engine::Image>();
  image->alphaHitTestMinimumThreshold = 0.1f;
  auto* component                     = sticker->AddComponent<Sticker>();
  component->image                    = image;

  RectTransform* actions = RectTransform::Create("Actions", sticker);
  actions->StretchToParent();
  // The handles start hidden on the template, so a fresh copy carries them switched off too.
  actions->gameObject().SetActive(false);
  component->actions = &actions->gameObject();
  // Both stand out from the sticker's right corners, finger-sized: the close button clear of the
  // sticker, so a drag that starts on the sticker never lands on it. It is bound when a copy is
  // placed.
  engine::Image* close = Picture("StickerClose", &actions->gameObject(), kUi + "sticker_close", {1, 1},
                                 {kHandleOut, kHandleOut}, {kHandle, kHandle});
  close->rectTransform().pivot = {0.5f, 0.5f};
  Pressable(*close, {});
  close->hitSize = {kHandleTouch, kHandleTouch};
  engine::Image* grip = Picture("StickerResize", &actions->gameObject(), kUi + "sticker_resize", {1, 0},
                                {kHandleOut, -kHandleOut}, {kHandle, kHandle});
  grip->rectTransform().pivot = {0.5f, 0.5f};
  // Takes touches without being a Button: the StickerResize component added below handles the
  // finger here, and it needs to know the sticker it belongs to.
  grip->raycastTarget = true;
  grip->hitSize       = {kHandleTouch, kHandleTouch};
  grip->gameObject().AddComponent<StickerResize>()->sticker = component;
  controller.stickerTemplate = sticker;
}

}  // namespace SceneParts

namespace {

// The builders write straight into the controller, so it must exist before the first of them runs,
// and its object must stay off until the last field is filled.
void Build(engine::Scene&) {
  using namespace SceneParts;
  // Set up switched off: the controller wakes, and takes its fields, once everything is there.
  GameObject* root = GameObject::Create("PaintController");
  root->SetActive(false);
  auto* controller = root->AddComponent<Controller>();
  // Brushes grow with the screen, as the interface does.
  float scale = std::min(float(engine::Screen::width()) / float(engine::Screen::kReferenceWidth),
                         float(engine::Screen::height()) / float(engine::Screen::kReferenceHeight));
  // The smaller of the two screen ratios is used, so brushes fit on narrow and on low screens. At
  // scale 0.5 the eraser is 22 pixels; at 0.1 it would be 4 and is held at 8, so it stays usable.
  controller->eraserSize = std::max(8, int(std::lround(44 * scale)));

  BuildWorld(*controller);
  BuildStickerLayer(*controller);
  BuildTools(*controller, scale);
  BuildPhotoScreen(*controller);
  BuildGallery(*controller);

  using engine::Resources;
  // Set while the object is still off, so code that runs when the controller wakes finds its
  // sounds. Erasing and trashing have fields of their own although they share one clip, so either
  // can be changed alone.
  controller->backgroundSound  = Resources::LoadClip("Music/menu");
  controller->instructionSound = Resources::LoadClip("Narrations/br/instructionPainting");
  controller->cameraFlashSound = Resources::LoadClip("Sounds/cameraClick");
  controller->clickSound       = Resources::LoadClip("Sounds/clickButtonMenu");
  controller->stickerSound     = Resources::LoadClip("Sounds/scorePointsSound");
  controller->eraseSound       = Resources::LoadClip("Sounds/cardFlip");
  controller->trashSound       = Resources::LoadClip("Sounds/cardFlip");
  controller->savedSound       = Resources::LoadClip("Sounds/goodAnswer");
  controller->errorSound       = Resources::LoadClip("Sounds/wrongAnswer");
  root->SetActive(true);
}

}  // namespace

// Only hands over the name and the builder; the objects are made when the manager calls Build.
void RegisterScene() { engine::SceneManager::Register(kSceneName, Build); }

}  // namespace Paint
