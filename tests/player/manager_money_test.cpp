// Tickets: capped at the maximum, written through to the saved record on every change.
#include <gtest/gtest.h>

#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

using ManagerMoneyTest = PlayerFixture;

// Saves follow the amount added, not the change in the total: 98 plus 1 and 1 ends at 99 with two
// saves, while adding 0 saves nothing.
TEST_F(ManagerMoneyTest, AddStopsAtTheCapAndSavesEveryRealChange) {
  struct Case {
    const char*      what;
    int              start;
    std::vector<int> adds;
    int              money;
    int              saves;
  } cases[] = {
      {"one to the cap, then one past it", 98, {1, 1}, 99, 2},
      {"more than the room left", 95, {10}, 99, 1},
      {"nothing", 40, {0}, 40, 0},
      {"a finished game", 30, {1}, 31, 1},
      {"a huge amount does not wrap", 50, {2147483647}, 99, 1},
      {"never below none", 3, {-5}, 0, 1},
  };
  for (const Case& c : cases) {
    ResetState();
    ManagerUser::DataLoad();
    ManagerMoney::Money        = c.start;
    ManagerMoney::MaximumMoney = 99;
    // Read after DataLoad, because a first run saves a new record during the load and that save
    // must not be counted.
    std::uint64_t saves        = ManagerUser::SaveCount();
    for (int a : c.adds) ManagerMoney::Add(a);
    EXPECT_EQ(ManagerMoney::getMoney(), c.money) << c.what;
    EXPECT_EQ(ManagerUser::SaveCount() - saves, static_cast<std::uint64_t>(c.saves)) << c.what;
    // Without a save the record keeps its loaded value: in the "nothing" case that is the 99 saved
    // by the case before, not the counter's 40.
    if (c.saves > 0) {
      EXPECT_EQ(ManagerUser::UserInfo.Money, c.money) << c.what;
      EXPECT_EQ(OnDisk().Money, c.money) << c.what;
    }
  }
}

TEST_F(ManagerMoneyTest, TicketsOutliveARestart) {
  ManagerUser::DataLoad();
  // ResetState left the counter at 0; starting from the new record's 30 makes the saved total 31.
  ManagerMoney::Money = ManagerUser::UserInfo.Money;  // as Main does at start-up
  ManagerMoney::Add(1);
  EXPECT_EQ(Restart().Money, 31);
}

// A counter at the maximum is not reduced: 99 - 5 stays 99 and saves nothing, while 3 - 5 stops at
// 0 and is saved.
TEST_F(ManagerMoneyTest, SubstractStopsAtNoneAndLeavesAFullCounter) {
  struct Case {
    int start, amount, money;
    bool saved;
  } cases[] = {{10, 4, 6, true}, {3, 5, 0, true}, {10, 0, 10, false}, {99, 5, 99, false}};
  for (const Case& c : cases) {
    ResetState();
    ManagerUser::DataLoad();
    ManagerMoney::Money = c.start;
    std::uint64_t saves = ManagerUser::SaveCount();
    ManagerMoney::substract(c.amount);
    EXPECT_EQ(ManagerMoney::getMoney(), c.money) << c.start << " - " << c.amount;
    EXPECT_EQ(ManagerUser::SaveCount() - saves, c.saved ? 1u : 0u) << c.start << " - " << c.amount;
  }
}

}  // namespace
}  // namespace player_test
