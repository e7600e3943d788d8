// A game button of the main menu: a burst of stars over it, the click sound, then the game
// through the ad manager (which may first show an interstitial). Its idle animation starts at
// a random point, so a row of buttons never bobs in step.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Menu {

class GameButton : public engine::Component {
  ENGINE_COMPONENT(GameButton)
 public:
  static constexpr const char* kIdleState = "button_idle";

  std::string level;  // the game's scene

  // The button's press.
  void Callback();
  // Hands the game's scene to the ad manager.
  void GoToGame();

 protected:
  void Start() override;
};

}  // namespace Menu
