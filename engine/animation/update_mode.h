// Which clock moves an animation: game time (scaled, paused with the game) or real time, for
// UI that must keep moving while the game is paused.
#pragma once
#include "engine/core/time.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// This frame's seconds for that clock.
inline float FrameSeconds(AnimatorUpdateMode mode) {
  return mode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

}  // namespace engine
