// Game time (scaled by timeScale, what gameplay reads) and real time (unscaled). Headless runs
// advance both by a fixed 1/60 s a frame, so a run is the same every time.
#pragma once
#include <cstdint>

namespace engine {

class Time {
 public:
  static float         deltaTime();            // game seconds of this frame
  static float         unscaledDeltaTime();    // real seconds of this frame
  static double        time();                 // game seconds since start
  static double        unscaledTime();         // real seconds since start
  static float         timeScale();
  static void          SetTimeScale(float scale);
  static std::uint64_t frameCount();           // 1 on the first frame
  static constexpr float kFixedStep = 1.0f / 60.0f;

  // The frame loop's side.
  static void BeginFrame(double realDelta);    // advances the clocks by one frame
  static void Reset();
};

}  // namespace engine
