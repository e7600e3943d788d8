/*
 * Turns a gesture into a word for the log; a value outside the enumerators gives "unknown".
 */
#include "games/pet-care/action_type.h"

namespace Tamagochi {

const char* GestureName(ActionType type) {
  switch (type) {
    case ActionType::ACTION_PLACE: return "place";
    case ActionType::ACTION_DRAG: return "rub";
    case ActionType::ACTION_STAY: return "hold";
  }
  return "unknown";
}

}  // namespace Tamagochi
