// The first size of a window: the reference shape (16:9) at most 90 % of the display's usable
// area, so the window and its title bar fit a small laptop; never below the minimum size.
#pragma once

namespace engine {

struct WindowSize {
  int width  = 0;
  int height = 0;
};

constexpr WindowSize kMinimumWindow{480, 270};

WindowSize FitWindow(int usableWidth, int usableHeight);

}  // namespace engine
