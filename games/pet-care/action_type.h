// The gesture a care step asks for.
#pragma once
#include <cstdint>

namespace Tamagochi {

enum class ActionType : std::int32_t {
  ACTION_PLACE = 0,  // the tool is let go over the target
  ACTION_DRAG  = 1,  // the tool is rubbed over the target for dragNeeded screen pixels
  ACTION_STAY  = 2,  // the tool is held over the target for stayNeeded seconds
};

const char* GestureName(ActionType type);  // "place", "rub" or "hold", for the log

}  // namespace Tamagochi
