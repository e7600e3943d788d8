/*
 * Draws some numbers of an exercise at random and derives the rest from them, so x, y and z agree
 * without a retry.
 */
#include "frame/operations.h"

#include <algorithm>

#include "engine/core/random.h"

namespace Quillory {

using engine::Random;

Operation Operations::Addition(int minResult, int maxResult) {
  int z = Random::Range(minResult, maxResult);
  // With (5, 10), z = 8 may give x = 6 and y = 2. When z = 5 the range is empty, so x = 5 and y =
  // 0.
  int x = Random::Range(minResult, z);
  return {x, z - x, z};
}

Operation Operations::Substraction(int minOperand, int maxOperand) {
  int a = Random::Range(minOperand, maxOperand);
  int b = Random::Range(minOperand, maxOperand);
  int x = std::max(a, b), y = std::min(a, b);
  return {x, y, x - y};
}

Operation Operations::Multiplication(int minOperand, int maxOperand) {
  int x = Random::Range(minOperand, maxOperand);
  int y = Random::Range(minOperand, maxOperand);
  return {x, y, x * y};
}

Operation Operations::Division() {
  int x = divNum[std::size_t(Random::Range(0, int(divNum.size())))];
  int y = divDen[std::size_t(Random::Range(0, int(divDen.size())))];
  return {x, y, x / y};
}

}  // namespace Quillory
