// The lobby: the title screen after the splash, with its music, a spoken welcome and the play
// button that leads to the main menu.
#pragma once
#include <memory>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
}

class Lobby : public engine::Component {
  ENGINE_COMPONENT(Lobby)
 public:
  std::shared_ptr<engine::AudioClip> BackgroundClip;  // the lobby's music
  std::shared_ptr<engine::AudioClip> LocutionClip;    // the welcome, in the player's language

  // The play button: stars under the pointer, the score sound, then the menu.
  void PlayCallback();

 protected:
  void Start() override;
};
