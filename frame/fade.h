// Two full-screen images over everything else, and the routines that animate their colour: the
// standard image covers and uncovers the screen (scene changes, splash panels), the additive one
// flashes (a wrong answer's red, a photo's white). It survives scene loads, so its routines run
// on while scenes change underneath. Rises and falls follow game time; holds wait in real time.
#pragma once
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "frame/singleton.h"

namespace engine {
class Image;
}

class Fade : public Singleton<Fade> {
  ENGINE_COMPONENT(Fade)
 public:
  enum class Option : int { Standard = 0, Additive = 1 };
  using Callback = std::function<void()>;

  engine::Handle<engine::Image> imageStandard;  // normal blending
  engine::Handle<engine::Image> imageAdditive;  // its colour is added to the picture below

  // The full cycle, not started: c1 to c2 over r, hold d, back to c1 over r.
  engine::Routine Routine(engine::Color c1, engine::Color c2, Option option, float r, float d, Callback rC = {},
                          Callback dC = {}, Callback eC = {});
  void FadeTo(engine::Color start, engine::Color end, Option option, float raise, float duration,
              Callback raiseCallback = {}, Callback durationCallback = {}, Callback endCallback = {});
  void FadeToBlack(Option option, float raise, float duration, Callback raiseCallback = {},
                   Callback durationCallback = {}, Callback endCallback = {});
  void FadeToWhite(Option option, float raise, float duration, Callback raiseCallback = {},
                   Callback durationCallback = {}, Callback endCallback = {});
  // Half cycles on the standard image: start to end, then a hold (FadeHalf) or not (FadeBack).
  void FadeHalf(engine::Color start, engine::Color end, float raise, float duration, Callback raiseCallback = {},
                Callback durationCallback = {});
  void FadeBack(engine::Color start, engine::Color end, float raise, Callback raiseCallback = {});

 protected:
  void OnAwakeCallback() override;

 private:
  engine::Image*  Pick(Option option) const;
  engine::Routine Half(engine::Color start, engine::Color end, float raise, bool hold, float duration,
                       Callback raiseCallback, Callback durationCallback);
};
