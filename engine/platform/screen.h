// Size of the screen (window or headless surface) in pixels.
#pragma once

namespace engine {

class Screen {
 public:
  static int  width();
  static int  height();
  static void Set(int width, int height);  // the platform layer's side
  // The reference screen the game is laid out for; script coordinates use it too.
  static constexpr int kReferenceWidth  = 1334;
  static constexpr int kReferenceHeight = 750;
};

}  // namespace engine
