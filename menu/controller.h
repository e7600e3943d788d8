// The main menu's controller. The award request is here already: Main sets it when a game is
// finished for the first or second time, and the menu hands out the card when it next starts.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "level/level.h"
#include "player/user.h"

namespace Menu {

class Controller : public engine::Component {
  ENGINE_COMPONENT(Controller)
 public:
  static inline bool                  hasToGiveCard = false;  // a card is due at the next menu start
  static inline Score                 score;                  // the finished game's score entry
  static inline engine::Handle<Level> lastLevel;              // the finished level
};

}  // namespace Menu
