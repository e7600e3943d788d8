/*
 * Passes the pointer's release on to the controller's lastGrid, and does nothing while cc is
 * empty.
 */
#include "games/symbol-search/background.h"

#include "engine/core/game_object.h"
#include "games/symbol-search/controller.h"

namespace Crosswords {

void Background::Start() { cc = gameObject().GetComponentInParent<Controller>(); }

void Background::PointerUpCallback() {
  if (Controller* c = cc.Get()) c->lastGrid();
}

}  // namespace Crosswords
