/*
 * Turns a tap on a panel picture into a call on the controller: each button finds its own image at
 * start and, on a tap, hands over that image's sprite, and for a background its colour too.
 */
#include "games/painting/choice_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "games/painting/controller.h"

namespace Paint {

namespace {

engine::Image* OwnImage(engine::Component& button) {
  auto* image = button.gameObject().GetComponent<engine::Image>();
  if (!image) engine::Log::Warning("Paint: button " + button.gameObject().name() + " has no image");
  return image;
}

}  // namespace

void StickerButton::Start() { image = OwnImage(*this); }

void StickerButton::OnTap() {
  Controller*    c   = controller.Get();
  engine::Image* own = image.Get();
  // Without an image, already logged at start, or without a controller, the tap does nothing, not
  // even a sound.
  if (!c || !own) return;
  c->PlayEffect(c->stickerSound);
  c->CreateSticker(own->sprite);
}

void BackgroundButton::Start() { image = OwnImage(*this); }

void BackgroundButton::OnTap() {
  Controller*    c   = controller.Get();
  engine::Image* own = image.Get();
  if (!c || !own) return;
  c->PlayEffect(c->clickSound);
  c->ChangeBackground(own->sprite, own->color);
}

}  // namespace Paint
