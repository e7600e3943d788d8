#include "player/manager_money.h"

#include <algorithm>

#include "player/manager_user.h"

void ManagerMoney::Add(std::int32_t amount) {
  if (amount == 0) return;
  // In 64 bits, so a huge amount cannot wrap past the cap; a negative one stops at 0.
  Money = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{Money} + amount, 0, MaximumMoney));
  updateData();
}

void ManagerMoney::substract(std::int32_t amount) {
  // Nothing spends tickets yet; a full counter is left as it is.
  if (amount == 0 || Money == MaximumMoney) return;
  Money = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{Money} - amount, 0));
  updateData();
}

void ManagerMoney::updateData() {
  ManagerUser::UserInfo.Money = Money;
  ManagerUser::DataSave();
}

bool ManagerMoney::canPay(std::int32_t amount) { return Money >= amount; }
std::int32_t ManagerMoney::getMoney() { return Money; }
std::int32_t ManagerMoney::getMaximumMoney() { return MaximumMoney; }
