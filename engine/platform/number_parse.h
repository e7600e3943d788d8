// Whole-string number parsing for flags and script lines ("2.5" yes, "2.5s" no).
#pragma once
#include <string>

namespace engine {

bool ParseNumber(const std::string& text, double& out);

}  // namespace engine
