// The audio device (SDL_mixer); headless runs use SDL's dummy driver.
#pragma once

namespace engine {

class Audio {
 public:
  static bool Init(bool headless);
  static void Shutdown();
  static void Update();  // once a frame: advances playback clocks
};

}  // namespace engine
