// The finish screen's panel. Main tells it how the level ended right after asking for the
// "FinishScreen" scene, so the values are in place before the panel starts.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "level/level.h"

namespace Menu {

class FinishScreen : public engine::Component {
  ENGINE_COMPONENT(FinishScreen)
 public:
  // cardDue: a card is due, so the panel returns to the menu by itself.
  static void OnEndLevel(bool cardDue, Level* ended) {
    ret   = cardDue;
    level = ended;
  }
  static inline bool                  ret = false;  // a card is due: back to the menu by itself
  static inline engine::Handle<Level> level;        // the level that ended
};

}  // namespace Menu
