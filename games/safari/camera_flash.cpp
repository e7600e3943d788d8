/*
 * Plays the shutter sound and lets the sheet's alpha fall from peak to zero over fadeTime.
 */
#include "games/safari/camera_flash.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "frame/utils.h"
#include "sound/manager_sound.h"

namespace Safari {

void CameraFlash::Start() { SetAlpha(0); }

void CameraFlash::SetAlpha(float a) {
  if (auto* sheet = gameObject().GetComponent<engine::Image>()) sheet->color.a = std::clamp(a, 0.0f, 1.0f);
}

void CameraFlash::Flash() {
  ManagerSound::PlayEffect(clickSound);
  // Two fades running together would both set the alpha, so the older one ends first.
  if (fading_) StopRoutine(fading_);
  SetAlpha(peak);
  fading_ = StartRoutine(Quillory::Utils::ActionLoopRoutine(fadeTime, [this](float f) { SetAlpha(peak * (1 - f)); }));
}

}  // namespace Safari
