// Fades and switches off a whole subtree: alpha multiplies every graphic below it; with
// interactable off no selectable below reacts; with blocksRaycasts off nothing below takes
// touches, which then fall through to whatever lies behind.
#pragma once
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha              = 1;
  bool  interactable       = true;
  bool  blocksRaycasts     = true;
  bool  ignoreParentGroups = false;  // groups above this one stop applying

  // Whether the groups on object and above it let it be interacted with.
  static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
