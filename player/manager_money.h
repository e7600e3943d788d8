// The ticket counter: rises as games are finished, never above its cap, and writes every change
// through to the player record.
#pragma once
#include <cstdint>

class ManagerMoney {
 public:
  static inline std::int32_t Money        = 0;   // current tickets (Main sets it from the record)
  static inline std::int32_t MaximumMoney = 99;  // the cap (Main sets it from Main::MaximumMoney)

  static void Add(std::int32_t amount);        // up to the cap (never below 0), then saved; nothing for 0
  static void substract(std::int32_t amount);  // down to 0, then saved; nothing for 0 or a full counter
  static void updateData();                    // copies Money into the record and saves it
  static bool canPay(std::int32_t amount);     // Money is at least amount
  static std::int32_t getMoney();
  static std::int32_t getMaximumMoney();
};
