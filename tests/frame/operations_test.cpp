/*
 * Draws sums from the random operation generators and checks the relation between x, y and z as
 * well as the range of the values. Upper bounds are exclusive, and an empty range gives its lower
 * bound. Each test seeds the shared random generator first, so its draws are the same in each run.
 */
#include "frame/operations.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/random.h"

namespace {

using Quillory::Operation;
using Quillory::Operations;

// Large enough for small sets of results to come up in full, which the checks on set sizes rely
// on.
constexpr int kDraws = 2000;

TEST(Operations, AdditionDrawsTheResultFirst) {
  engine::Random::Seed(1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Operations::Addition(1, 2), Operation(1, 0, 1)) << "1 = 1 + 0, always";
  EXPECT_EQ(Operations::Addition(5, 5), Operation(5, 0, 5)) << "an empty range gives its lower bound";

  std::set<int> results;
  for (int i = 0; i < kDraws; ++i) {
    Operation op = Operations::Addition(2, 10);
    results.insert(op.z);
    ASSERT_GE(op.z, 2);
    ASSERT_LE(op.z, 9);
    ASSERT_EQ(op.x + op.y, op.z);
    if (op.z == 2) {
      ASSERT_EQ(op.x, 2);  // x's range [2, 2) is empty
      ASSERT_EQ(op.y, 0);
    } else {
      // With z = 9, x is drawn from 2 to 8, so y = z - x is at least 1.
      ASSERT_GE(op.x, 2);
      ASSERT_LE(op.x, op.z - 1);
      ASSERT_GE(op.y, 1);
    }
  }
  EXPECT_EQ(results.size(), 8u) << "every result from 2 to 9 comes up";
}

TEST(Operations, SubstractionNeverGoesBelowZero) {
  engine::Random::Seed(2);
  struct Case {
    int min, max;
  };
  // The range 3 to 4 holds just 3, and 7 to 7 is empty and gives 7, so in both cases the two
  // numbers are equal and z is 0.
  for (Case c : {Case{0, 10}, Case{3, 4}, Case{7, 7}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    bool sawEqual = false;
    for (int i = 0; i < kDraws; ++i) {
      Operation op = Operations::Substraction(c.min, c.max);
      ASSERT_GE(op.x, op.y);
      ASSERT_EQ(op.z, op.x - op.y);
      ASSERT_GE(op.y, c.min);
      // For the empty range 7 to 7, max - 1 would be 6, below the value drawn, so the limit is
      // raised to min.
      ASSERT_LE(op.x, std::max(c.min, c.max - 1));
      sawEqual |= op.x == op.y;
    }
    EXPECT_TRUE(sawEqual) << "equal draws stay: z = 0";
  }
}

TEST(Operations, MultiplicationAndDivision) {
  engine::Random::Seed(3);
  std::set<std::pair<int, int>> products;
  for (int i = 0; i < kDraws; ++i) {
    Operation op = Operations::Multiplication(1, 4);
    ASSERT_EQ(op.z, op.x * op.y);
    products.insert({op.x, op.y});
  }
  // The factors run from 1 to 3, as 4 is excluded, which makes 3 * 3 = 9 ordered pairs.
  EXPECT_EQ(products.size(), 9u);

  std::set<std::pair<int, int>> quotients;
  for (int i = 0; i < kDraws; ++i) {
    Operation op = Operations::Division();
    ASSERT_EQ(op.x, op.y * op.z) << op.x << " / " << op.y << " is exact";
    quotients.insert({op.x, op.y});
  }
  EXPECT_EQ(quotients.size(), 12u) << "four dividends by three divisors";
  EXPECT_TRUE(quotients.count({18, 6}));
}

}  // namespace
