// A tap on a painting button: released less than 5 pixels from where it was pressed, so a press
// that scrolls the button's row does nothing.
#pragma once
#include "engine/core/math.h"

namespace Paint {

class TapTracker {
 public:
  static constexpr float kTapDistance = 5;  // screen pixels

  void Down(engine::Vec2 screen) { down = screen; }
  // Whether the release at screen makes a tap; the press is forgotten either way.
  bool Up(engine::Vec2 screen) {
    bool tapped = !(down == engine::Vec2{}) && engine::Vec2::Distance(screen, down) < kTapDistance;
    down        = {};
    return tapped;
  }

  engine::Vec2 down;  // the last press; zero when none
};

}  // namespace Paint
