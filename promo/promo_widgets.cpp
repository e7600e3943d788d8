/*
 * Builds small pieces of interface by creating a rectangle under a parent and adding image, button
 * or text components to its object. PictureButton is put together from Place and Picture, while
 * Backdrop and Label stretch over their parent. Each call returns the component or rectangle it
 * made, so the caller can finish the setup, such as a label's text.
 */
#include "promo/promo_widgets.h"

#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

RectTransform* PromoWidgets::Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                                   Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  return rt;
}

// The anchors span the parent, so sizeDelta is what the margins take off and anchoredPosition
// moves the centre. In a parent 100 wide, left 10 and right 30 give a width of 100 - 40 = 60 and a
// shift of -10: the rectangle runs from 10 to 70. Vertically y grows upward, hence bottom - top.
RectTransform* PromoWidgets::Inset(const std::string& name, GameObject* parent, float left, float right, float top,
                                   float bottom) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchorMin        = {0, 0};
  rt->anchorMax        = {1, 1};
  rt->pivot            = {0.5f, 0.5f};
  rt->sizeDelta        = {-(left + right), -(top + bottom)};
  rt->anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
  return rt;
}

engine::Image* PromoWidgets::Picture(GameObject& object, const std::string& asset, engine::Color fallback) {
  auto* image = object.AddComponent<engine::Image>();
  // No name: a picture given later (an advert's), shown in the fallback colour until then.
  if (!asset.empty()) image->sprite = engine::Resources::LoadSprite(asset);
  // Set only without a sprite, so that a loaded picture is not tinted by the fallback.
  if (!image->sprite) image->color = fallback;
  return image;
}

engine::Image* PromoWidgets::Backdrop(GameObject* parent, const std::string& name) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent();
  auto* image  = rt->gameObject().AddComponent<engine::Image>();
  image->color = Dim;
  return image;
}

engine::Button* PromoWidgets::PictureButton(GameObject* parent, const std::string& name, const std::string& asset,
                                            Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> action) {
  RectTransform* rt = Place(name, parent, anchor, position, size);
  Picture(rt->gameObject(), asset, Cream);
  auto* button         = rt->gameObject().AddComponent<engine::Button>();
  button->pressedScale = 0.92f;
  // An empty std::function throws when called, so a button without an action gets no subscriber.
  if (action) button->onClick.Subscribe(std::move(action));
  return button;
}

engine::Text* PromoWidgets::Label(GameObject* parent, const std::string& name, float fontSize, engine::Color color) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent();
  auto* text          = rt->gameObject().AddComponent<engine::Text>();
  text->fontSize      = fontSize;
  text->alignment     = engine::Alignment::MiddleCenter;
  text->color         = color;
  text->wrap          = false;
  // The label covers its whole parent; as a touch target it would take the presses meant for a
  // button beneath it.
  text->raycastTarget = false;
  return text;
}
