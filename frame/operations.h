// Random arithmetic exercises for the learning games. Integer draws take the lower bound
// inclusive and the upper one exclusive, and give the lower bound when the range is empty.
#pragma once
#include <array>

#include "frame/operation.h"

namespace Quillory {

class Operations {
 public:
  static constexpr std::array<int, 4> divNum{6, 12, 18, 24};  // dividends
  static constexpr std::array<int, 3> divDen{2, 3, 6};        // divisors of every dividend

  // z from [minResult, maxResult), x from [minResult, z), y = z - x.
  static Operation Addition(int minResult, int maxResult);
  // Two draws from [minOperand, maxOperand); x the larger, y the smaller, z = x - y >= 0.
  static Operation Substraction(int minOperand, int maxOperand);
  // x and y from [minOperand, maxOperand); z = x * y.
  static Operation Multiplication(int minOperand, int maxOperand);
  // x from divNum, y from divDen, z = x / y (always exact).
  static Operation Division();
};

}  // namespace Quillory
