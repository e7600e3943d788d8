/*
 * Checks the groups from an object upwards, nearest first, where one enabled, non-interactable
 * group refuses.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      // This group has already allowed interaction, so those above are not asked.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
