/*
 * Sets a slot's picture and fades it in by calling Alpha over time; the controller also uses Alpha
 * to clear a slot, which leaves the sprite set.
 */
#include "games/safari/foto.h"

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "frame/utils.h"

namespace Safari {

void Foto::SetPicture(std::shared_ptr<engine::Sprite> picture) {
  if (engine::Image* image = foto.Get()) image->sprite = std::move(picture);
  StartRoutine(Quillory::Utils::ActionLoopRoutine(kFadeTime, [this](float f) { Alpha(f); }));
}

void Foto::Alpha(float f) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = std::clamp(f, 0.0f, 1.0f);
}

}  // namespace Safari
