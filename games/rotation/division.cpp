/*
 * Passes a pointer press on a piece to the controller, naming the piece by its index.
 */
#include "games/rotation/division.h"

#include "games/rotation/controller.h"

namespace MatchRotation {

void Division::setRefs(Controller* p, int i) {
  parent = engine::Handle<Controller>(p);
  index  = i;
}

void Division::OnPointerDown(const engine::PointerEvent&) {
  if (Controller* c = parent.Get()) c->rotateSingle(index);
}

}  // namespace MatchRotation
