// The audio device (SDL_mixer); headless runs use SDL's dummy driver.
// Playback clocks run on the engine's real time, so headless runs hear clips end on time.
#pragma once

namespace engine {

class Audio {
 public:
  static bool  Init(bool headless);  // false when no device could be opened (sources then play silently)
  static void  Shutdown();           // stops every source and frees decoded clips before closing
  static void  Update();             // once a frame: advances playback clocks
  static bool  isOpen();
  static void  SetMasterVolume(float volume);  // 0..1, over every source
  static float masterVolume();
};

}  // namespace engine
