// The camera's click and flash when a photo is taken: a white sheet over the whole screen that
// lights up and fades out. It sits on the sheet's own object and never takes a touch.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AudioClip;
}

namespace Safari {

class CameraFlash : public engine::Component {
  ENGINE_COMPONENT(CameraFlash)
 public:
  std::shared_ptr<engine::AudioClip> clickSound;  // the shutter
  float peak     = 0.85f;                          // the sheet's alpha at the flash
  float fadeTime = 0.4f;                           // seconds back to clear

  void Flash();

 protected:
  void Start() override;

 private:
  void SetAlpha(float a);
  engine::RoutineHandle fading_;
};

}  // namespace Safari
