#include "games/pet-care/step_drag_relay.h"

#include "engine/core/game_object.h"
#include "games/pet-care/action_step.h"

namespace Tamagochi {

void StepDragRelay::OnDrag(const engine::PointerEvent&) {
  // A completed step is switched off; the rest of its press moves nothing.
  ActionStep* s = step.Get();
  if (s && s->gameObject().activeInHierarchy()) s->DragTool();
}

}  // namespace Tamagochi
