/*
 * Builds the menu's UI out of small pieces made in code. The rectangle helpers create an object
 * under a parent, and the picture and label helpers add one component to such a rectangle and
 * return it for the caller to adjust. Pictures, fills and labels ignore touches until Pressable
 * turns a picture into a button. Callers therefore chain them: rectangle, then picture, then press
 * action.
 */
#include "menu/menu_widgets.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "level/overlay_particles.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace MenuWidgets {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

void MainCamera(engine::Color colour) {
  GameObject* object = GameObject::Create("Main Camera");
  object->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = object->AddComponent<engine::Camera>();
  // This is half the visible height: 3.75 shows 7.5 world units, so one world unit matches 100
  // units of the 750-high reference.
  camera->orthographicSize = 3.75f;
  camera->backgroundColor  = colour;
}

engine::Canvas* Canvas(const std::string& name, int sortingOrder) {
  auto* canvas         = GameObject::Create(name)->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

RectTransform* Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  // The anchor doubles as the pivot, so offsets from a far edge are negative: anchor {1, 1}, at
  // {-18, -18} and size {100, 100} leave 18 units free above and to the right.
  rt->PlaceAt(anchor, at, size);
  return rt;
}

RectTransform* Centred(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  return Place(name, parent, {0.5f, 0.5f}, at, size);
}

RectTransform* Stretched(const std::string& name, GameObject* parent) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent();
  return rt;
}

engine::Image* Picture(RectTransform* rect, const std::string& asset, bool preserveAspect) {
  auto* image           = rect->gameObject().AddComponent<engine::Image>();
  image->sprite         = engine::Resources::LoadSprite(asset);
  image->preserveAspect = preserveAspect;
  image->raycastTarget  = false;
  return image;
}

engine::Image* Backdrop(GameObject* parent, const std::string& asset, float aspect) {
  RectTransform* rt  = Stretched("Backdrop", parent);
  auto*          fit = rt->gameObject().AddComponent<engine::AspectRatioFitter>();
  // The rectangle grows past the parent instead of leaving bars. With the default ratio, a 1624 x
  // 750 parent gets a picture 1624 wide and about 913 high, the surplus split between top and
  // bottom.
  fit->aspectMode    = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
  fit->aspectRatio   = aspect;
  return Picture(rt, asset, false);
}

engine::Image* Fill(GameObject* parent, const std::string& name, engine::Color colour) {
  auto* image          = Stretched(name, parent)->gameObject().AddComponent<engine::Image>();
  image->color         = colour;
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(RectTransform* rect, const std::string& text, float fontSize, engine::Color colour) {
  auto* label          = rect->gameObject().AddComponent<engine::Text>();
  label->text          = text;
  label->fontSize      = fontSize;
  label->bold          = true;
  label->alignment     = engine::Alignment::MiddleCenter;
  label->wrap          = false;
  label->bestFit       = true;
  // Without wrapping, a long translation stays on one line and shrinks to fit, down to half the
  // asked size: 44 may become 22.
  label->minFontSize   = fontSize * 0.5f;
  label->color         = colour;
  label->raycastTarget = false;
  return label;
}

engine::Button* Pressable(engine::Image* picture, std::function<void()> action) {
  picture->raycastTarget                = true;
  // With a sprite, nearly transparent pixels let the touch through; without one there is no alpha
  // to test, so the whole rectangle counts. A caller who wants the full rectangle must set 0 after
  // this call, which overwrites the field.
  picture->alphaHitTestMinimumThreshold = picture->sprite ? 0.1f : 0;
  auto* button                          = picture->gameObject().AddComponent<engine::Button>();
  button->pressedScale                  = 0.9f;
  button->onClick.Subscribe(std::move(action));
  return button;
}

engine::SkeletonGraphic* HostFigure(GameObject* parent, const std::string& host, Vec2 at, float scale) {
  RectTransform* rt   = Centred(host, parent, at, {560 * scale, 380 * scale});
  // Centred left the pivot in the middle; moving it to the bottom edge puts the feet at the given
  // point.
  rt->pivot           = {0.5f, 0};
  auto* figure        = rt->gameObject().AddComponent<engine::SkeletonGraphic>();
  figure->figureScale = scale;
  const std::string name = "Trains/" + host + "/" + host;
  // A figure that fails to load is still returned, without an animation, so a result here does not
  // prove that the host is visible.
  if (!figure->Load(name)) engine::Log::Warning("Menu: the figure " + name + " did not load");
  else figure->state()->SetAnimation(0, "idle", true);
  return figure;
}

namespace {

// The game's star burst, as an emitter the cameras skip so a canvas can draw it over the UI.
GameObject* OverlayStarTemplate(GameObject* parent) {
  GameObject* object = GameObject::Create("Stars", parent);
  // Switched off before the emitter is added, so the template itself does not play.
  object->SetActive(false);
  ConfigureStarBurst(*object->AddComponent<OverlayParticleSystem>());
  return object;
}

}  // namespace

void StarWallet(GameObject* canvas) {
  GameObject* object        = GameObject::Create("Wallet");
  auto*       wallet        = object->AddComponent<Wallet>();
  wallet->particlesTemplate = OverlayStarTemplate(object);
  // The graphic is added as the canvas's last child, so call this after the pictures the stars
  // must cover.
  auto* stars               = Stretched("Stars", canvas)->gameObject().AddComponent<ParticlesGraphic>();
  stars->source             = object;
}

}  // namespace MenuWidgets
