/*
 * Takes the largest 16:9 size within 90 % of both sides, then applies the minimum: 1366 x 768
 * usable gives 1228 x 691.
 */
#include "engine/platform/window_fit.h"

#include <algorithm>

namespace engine {

WindowSize FitWindow(int usableWidth, int usableHeight) {
  constexpr double kShare = 0.9, kAspect = 16.0 / 9.0;
  const double width = std::min(usableWidth * kShare, usableHeight * kShare * kAspect);
  WindowSize   size{int(width), int(width / kAspect)};
  size.width  = std::max(size.width, kMinimumWindow.width);
  size.height = std::max(size.height, kMinimumWindow.height);
  return size;
}

}  // namespace engine
