// The audio device (SDL_mixer); headless runs use SDL's dummy driver.
// Playback clocks run on the engine's real time, so headless runs hear clips end on time.
// The mix ends in a master headroom and a soft limiter, so no overlap clips. Given an output
// file, the mix goes to that WAV instead of a device, in step with the frames: each frame's
// Update mixes exactly the samples of the time it advanced (headless included, at any speed).
#pragma once
#include <string>

namespace engine {

class Audio {
 public:
  // False when no device could be opened (sources then play silently).
  static bool  Init(bool headless, const std::string& outputFile = "");
  // A window's device, opened on a worker so that the first frame does not wait for it; sources
  // that start meanwhile are heard from where their clocks are once Update sees it open.
  static void  InitInBackground(bool headless = false);  // headless: SDL's dummy driver
  static void  Shutdown();           // stops every source and frees decoded clips before closing
  static void  Update();             // once a frame: advances playback clocks, finishes a background open
  static bool  isOpen();
  static void  SetMasterVolume(float volume);  // 0..1, over every source
  static float masterVolume();
};

}  // namespace engine
