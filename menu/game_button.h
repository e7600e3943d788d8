// A game button of the main menu: a burst of stars over it, the click sound, then the game
// through the ad manager (which may first show an interstitial). Its idle animation starts at
// a random point, so a row of buttons never bobs in step; the point is one of the animation's
// steps, so all buttons step on the same frames and the screen changes twenty times a second,
// not for each button apart.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Menu {

class GameButton : public engine::Component {
  ENGINE_COMPONENT(GameButton)
 public:
  static constexpr const char* kIdleState = "button_idle";
  static constexpr int         kIdleSteps = 44;  // the idle animation's held values

  std::string level;  // the game's scene

  // The button's press.
  void Callback();
  // Hands the game's scene to the ad manager.
  void GoToGame();

 protected:
  void Start() override;
};

}  // namespace Menu
