/*
 * Checks tickets, language and cards in turn, each independently of the others, changing the
 * caller's User in place. Every mend adds one to the count returned.
 */
#include "player/record_repair.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/log.h"
#include "frame/main.h"

using engine::Log;

namespace RecordRepair {

int Repair(User& user, const std::string& deviceCode) {
  int repairs = 0;

  const std::int32_t money = std::clamp<std::int32_t>(user.Money, 0, Main::MaximumMoney);
  if (money != user.Money) {
    Log::Warning("Player record repaired: tickets " + std::to_string(user.Money) + " set to " +
                 std::to_string(money));
    user.Money = money;
    ++repairs;
  }

  if (std::find(Main::Languages.begin(), Main::Languages.end(), user.Language) == Main::Languages.end()) {
    Log::Warning("Player record repaired: unknown language \"" + user.Language + "\" set to " + deviceCode);
    user.Language = deviceCode;
    ++repairs;
  }

  std::set<std::int32_t> seen;
  // seen and repairs are captured by reference, so they hold even if the algorithm copies the
  // predicate. Cards 7, 3, 7 become 7, 3 with one repair.
  auto repeated = std::remove_if(user.Items.begin(), user.Items.end(), [&](std::int32_t id) {
    if (seen.insert(id).second) return false;
    Log::Warning("Player record repaired: card " + std::to_string(id) + " collected twice, one dropped");
    ++repairs;
    return true;
  });
  // remove_if just moves the kept ids forward; this cuts off the leftover tail.
  user.Items.erase(repeated, user.Items.end());
  return repairs;
}

}  // namespace RecordRepair
