/*
 * Builds a full-screen advert as one canvas with its children, then runs it until it is closed.
 * Create returns the component so that the caller can set the delay and the callbacks on it;
 * closeDelay counts only if set before Start reads it. The close button and the back key meet in
 * Close, while a press on the picture calls onClick and leaves the advert open.
 */
#include "ads/house_ad_overlay.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localization/autotranslated_text.h"
#include "promo/promo_widgets.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// "Advert" as a parent reads it, in every language of the game.
AutotranslatedText::Table AdvertLabel() {
  return {{"br", "Advert"},   {"es", "Anuncio"},  {"en", "Ad"},      {"it", "Pubblicità"}, {"de", "Werbung"},
          {"fr", "Publicité"}, {"ru", "Реклама"}, {"pt", "Anúncio"}, {"la", "Anuncio"},    {"pl", "Reklama"}};
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Create(const std::shared_ptr<engine::Sprite>& picture, const std::string& title) {
  GameObject* root = GameObject::Create("HouseAdvert");
  // The root stays inactive until all its children exist and closeButton is set.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = 25000;  // over the corner menu; the gate and the fade go over it
  auto* overlay = root->AddComponent<HouseAdOverlay>();
  engine::RectTransform::Ensure(*root);

  engine::Image* backdrop = PromoWidgets::Backdrop(root, "AdvertBackdrop");
  backdrop->color         = {0.10f, 0.08f, 0.16f, 0.92f};

  // The picture, as large as the screen allows, pressable.
  engine::RectTransform* frame = PromoWidgets::Inset("AdvertPicture", root, 120, 120, 110, 120);
  engine::Image*         image = PromoWidgets::Picture(frame->gameObject(), "", PromoWidgets::Cream);
  image->sprite                = picture;
  image->preserveAspect        = true;
  // The button handlers hold a handle, not a raw pointer, and test it at each press, so a press
  // that comes after the overlay is gone does nothing.
  engine::Handle<HouseAdOverlay> self(overlay);
  frame->gameObject().AddComponent<engine::Button>()->onClick.Subscribe([self] {
    if (HouseAdOverlay* o = self.Get(); o && o->onClick) o->onClick();
  });

  if (!title.empty()) {
    engine::RectTransform* caption = PromoWidgets::Place("AdvertTitle", root, {0.5f, 0}, {0, 30}, {900, 70});
    PromoWidgets::Label(&caption->gameObject(), "AdvertTitleText", 44, {1, 1, 1, 1})->text = title;
  }

  // The advert label, top left: children's stores want adverts marked as such.
  engine::RectTransform* tag   = PromoWidgets::Place("AdvertLabel", root, {0, 1}, {24, -24}, {200, 60});
  engine::Image*         plate = tag->gameObject().AddComponent<engine::Image>();
  plate->color                 = {1, 0.82f, 0.25f, 1};
  // The plate takes no presses itself, so it does not block what lies under it.
  plate->raycastTarget         = false;
  engine::Text* text           = PromoWidgets::Label(&tag->gameObject(), "AdvertLabelText", 34, PromoWidgets::Outline);
  text->gameObject().AddComponent<AutotranslatedText>(AdvertLabel());

  engine::Button* close = PromoWidgets::PictureButton(root, "CloseButton", "UI/button_close", {1, 1}, {-24, -24},
                                                      {96, 96}, [self] {
                                                        if (HouseAdOverlay* o = self.Get()) o->Close();
                                                      });
  // Start's routine finds the hidden button through this handle.
  overlay->closeButton = engine::Handle<GameObject>(&close->gameObject());
  close->gameObject().SetActive(false);
  root->SetActive(true);
  return overlay;
}

void HouseAdOverlay::Start() {
  engine::Handle<HouseAdOverlay> self(this);
  // The wait is kept between 0 and 5 seconds: a closeDelay of 8 waits 5, and -1 waits 0.
  const float wait = std::clamp(closeDelay, 0.0f, kMaxCloseDelay);
  // The handle and the wait are parameters, not captures: a coroutine copies its parameters into
  // its own frame, while captures would die with this temporary lambda before the wait ends.
  StartRoutine([](engine::Handle<HouseAdOverlay> self, float wait) -> engine::Routine {
    co_await engine::RealSeconds(wait);
    if (HouseAdOverlay* o = self.Get())
      if (GameObject* b = o->closeButton.Get()) b->SetActive(true);
  }(self, wait));
}

void HouseAdOverlay::Update() {
  if (engine::Input::backPressed()) Close();
}

void HouseAdOverlay::Close() {
  // A second call, such as the back key just after the button, stops here, so onClose runs once.
  if (closed_) return;
  closed_ = true;
  engine::Log::Info("House advert closed");
  // The callback moves to a local and runs last, after the advert is marked closed and its object
  // given up for destruction. It may lead on to a scene load, so nothing here touches a member
  // after it.
  auto done = std::move(onClose);
  onClose   = nullptr;
  GameObject::Destroy(&gameObject());
  if (done) done();
}
