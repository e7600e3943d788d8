/*
 * Advances a game clock and a real clock once per BeginFrame; the getters only read the result.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
  double        time = 0, unscaled = 0;
  float         delta = 0, unscaledDelta = 0, scale = 1;
  std::uint64_t frame = 0;
};
Clock gClock;

}  // namespace

float Time::deltaTime() { return gClock.delta; }
float Time::unscaledDeltaTime() { return gClock.unscaledDelta; }
double Time::time() { return gClock.time; }
double Time::unscaledTime() { return gClock.unscaled; }
float Time::timeScale() { return gClock.scale; }
// Negative scales are held at 0, which pauses game time.
void Time::SetTimeScale(float scale) { gClock.scale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return gClock.frame; }

void Time::BeginFrame(double realDelta) {
  gClock.unscaledDelta = static_cast<float>(realDelta);
  gClock.delta         = static_cast<float>(realDelta * gClock.scale);
  gClock.unscaled += realDelta;
  // Uses the scale set at this moment, so later changes count from the next frame: 0.02 s at scale
  // 0.5 adds 0.01.
  gClock.time += realDelta * gClock.scale;
  ++gClock.frame;
}

void Time::Reset() { gClock = Clock{}; }

}  // namespace engine
