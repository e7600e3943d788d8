// The engine's random numbers: one generator, seeded from --seed for repeatable runs.
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  static void  Seed(std::uint64_t seed);
  static int   Range(int minInclusive, int maxExclusive);  // min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float Value();                                    // 0..1
};

}  // namespace engine
