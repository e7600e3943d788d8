/*
 * Prepares the pieces of a picture for touch and colours them. Start counts each paintable area
 * into the parent Draw's totalAreas; a press is checked against that Draw's selectedColor, and an
 * accepted one is reported back through AreaPainted. An area with no image or not paintable is
 * marked painted at once, so it is neither counted nor able to answer a press.
 */
#include "games/colouring/area.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/pointer_event.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/manager_palette.h"
#include "games/colouring/draw.h"
#include "player/wallet.h"

namespace Areas {

Draw* Area::Picture() const { return gameObject().GetComponentInParent<Draw>(); }

void Area::Start() {
  if (!image) image = gameObject().GetComponent<engine::Image>();
  engine::Image* own = image.Get();
  if (!own) {
    engine::Log::Warning("Colouring: area " + gameObject().name() + " has no image");
    painted = true;
    return;
  }
  if (!paintable) {
    own->raycastTarget = false;
    painted            = true;
    return;
  }
  if (Draw* picture = Picture()) picture->totalAreas += 1;
  else engine::Log::Warning("Colouring: area " + gameObject().name() + " is in no picture");
  own->raycastTarget                = true;
  own->alphaHitTestMinimumThreshold = kAlphaThreshold;
  own->color                        = ManagerPalette::TransparentWhite;
  text = gameObject().GetComponentInChildren<engine::Text>(true);
  // Ids count from 0 and labels from 1, as on the colour buttons: colorId 2 shows 3.
  if (engine::Text* label = text.Get()) label->text = std::to_string(colorId + 1);
  painted = false;
}

void Area::OnPointerDown(const engine::PointerEvent& e) { OnButtonDown(e.position); }

void Area::OnButtonDown(engine::Vec2 screen) {
  Draw* picture = Picture();
  // Controller::SetColors resets selectedColor to -1, which matches no palette index, so presses
  // do nothing until a colour is chosen.
  if (painted || !picture || picture->selectedColor != colorId) return;
  if (Wallet* wallet = Wallet::instance.Get())
    if (engine::Camera* camera = engine::Camera::main()) wallet->StarsExplosion(kStars, camera->ScreenToWorldPoint(screen));
  if (engine::GameObject* marker = button.Get()) marker->SetActive(false);
  if (engine::Text* label = text.Get()) label->text.clear();
  // Set before the picture is told, so a repeated press cannot report the same area twice.
  painted = true;
  if (engine::Image* own = image.Get()) own->color = engine::Color::White();
  engine::Log::Info("Colouring: " + gameObject().name() + " coloured");
  picture->AreaPainted();
}

}  // namespace Areas
