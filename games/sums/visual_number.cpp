/*
 * Gives read-only access to the dot handles without copying them.
 */
#include "games/sums/visual_number.h"

#include "engine/core/game_object.h"

namespace Sums {

const std::vector<engine::Handle<engine::GameObject>>& VisualNumber::GetDots() const { return dotsObjects; }

}  // namespace Sums
