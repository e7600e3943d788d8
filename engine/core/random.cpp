#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(Generator());
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
