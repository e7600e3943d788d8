/*
 * Accepts text only when std::stod uses all of it and the result is finite; on failure out keeps
 * its old value.
 */
#include "engine/platform/number_parse.h"

#include <cmath>
#include <exception>

namespace engine {

bool ParseNumber(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    double      v    = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace engine
