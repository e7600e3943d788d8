#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/random.h"

using engine::Random;

namespace {
std::vector<int> Draws(int lo, int hi, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Range(lo, hi));
  return out;
}
}  // namespace

// A seed's numbers are fixed whichever standard library the build has: the browser's deals
// must be the desktop's, and seeded scripts rely on them.
TEST(Random, ASeedGivesTheSameNumbersOnEveryBuild) {
  Random::Seed(7);
  EXPECT_EQ(Draws(0, 4, 6), (std::vector<int>{3, 3, 0, 3, 0, 0}));
  EXPECT_FLOAT_EQ(Random::Value(), 0.832522988f);
  EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.900710464f);
  Random::Seed(7);
  Draws(0, 4, 6);
  Random::Value();
  Random::Value();
  Random::Value();
  Random::Value();
  EXPECT_EQ(Draws(-5, 101, 4), (std::vector<int>{75, 58, 37, 27}));
}

#ifdef __GLIBCXX__
// The written-out draws are the desktop library's: every range, including negative bounds, an
// empty-looking one and the widest, gives the numbers uniform_int_distribution gave before.
TEST(Random, IntegersMatchTheDesktopLibrary) {
  struct Case { int lo, hi; };
  for (Case c : {Case{0, 2}, Case{0, 3}, Case{-5, 101}, Case{-1000000, -999990}, Case{0, 1 << 30},
                 Case{-2147483647 - 1, 2147483647}, Case{10, 11}}) {
    Random::Seed(1234);
    std::mt19937_64 reference(1234);
    for (int i = 0; i < 2000; ++i) {
      int want = std::uniform_int_distribution<int>(c.lo, c.hi - 1)(reference);
      ASSERT_EQ(Random::Range(c.lo, c.hi), want) << c.lo << ".." << c.hi << " draw " << i;
    }
  }
}

TEST(Random, FloatsMatchTheDesktopLibraryAndStayInRange) {
  Random::Seed(99);
  std::mt19937_64 reference(99);
  for (int i = 0; i < 2000; ++i) {
    float want = std::uniform_real_distribution<float>(-2.5f, 4.0f)(reference);
    float got  = Random::Range(-2.5f, 4.0f);
    ASSERT_EQ(got, want) << "draw " << i;
    ASSERT_GE(got, -2.5f);
    ASSERT_LT(got, 4.0f);
  }
}
#endif

TEST(Random, AnEmptyRangeGivesItsLowEndAndDrawsNothing) {
  Random::Seed(3);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  int next = Random::Range(0, 1000);
  Random::Seed(3);
  EXPECT_EQ(Random::Range(0, 1000), next);
}
