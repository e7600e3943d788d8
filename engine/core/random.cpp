#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}

// The standard libraries' distributions each draw their own way (the browser build's differ from
// the desktop's), so the desktop's ones are written out here: a seed deals the same everywhere.

// [0, range): the product's high word, the biased low part rejected.
std::uint64_t Below(std::uint64_t range) {
  unsigned __int128 product = static_cast<unsigned __int128>(Generator()()) * range;
  auto              low     = static_cast<std::uint64_t>(product);
  if (low < range) {
    std::uint64_t threshold = -range % range;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(Generator()()) * range;
      low     = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}

// [0, 1) from one 64-bit draw; rounding up to 1 is pulled back under it.
float Unit() {
  float unit = static_cast<float>(Generator()()) / 18446744073709551616.0f;
  return unit < 1.0f ? unit : std::nextafter(1.0f, 0.0f);
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(Below(range)));
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return Unit() * (hi - lo) + lo;
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
