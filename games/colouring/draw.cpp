/*
 * Counts one picture's coloured areas and, at the last, sets off the stars and hands itself to the
 * controller's Next. Start sends the palette to the colour buttons first.
 */
#include "games/colouring/draw.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "frame/utils.h"
#include "games/colouring/area.h"
#include "games/colouring/controller.h"
#include "level/placement.h"
#include "player/wallet.h"

namespace Areas {

void Draw::Awake() { instance = this; }

void Draw::Start() {
  if (Controller* c = controller.Get()) c->SetColors(colors);
}

void Draw::AreaPainted() {
  if (Controller* c = controller.Get()) c->AreaPainted();
  currentAreas += 1;
  // Tested for equality, so each area must report once: a repeated report would finish the picture
  // early.
  if (currentAreas == totalAreas) Finish();
}

void Draw::Finish() {
  if (Wallet* wallet = Wallet::instance.Get())
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
      wallet->StarsExplosion(kStars, Quillory::Utils::UI2world(*rect));
  if (Controller* c = controller.Get()) c->Next(this);
}

engine::Vec3 Draw::GetFirstAreaPos() const {
  std::vector<Area*> areas;
  gameObject().GetComponentsInChildren<Area>(areas, true);
  for (Area* area : areas) {
    // Colour index 0 is number 1; an area without a marker gives its own position instead.
    if (!area->paintable || area->colorId != 0) continue;
    engine::GameObject* marker = area->button.Get();
    return marker ? Placement::WorldPosition(*marker) : Placement::WorldPosition(area->gameObject());
  }
  return {};
}

}  // namespace Areas
