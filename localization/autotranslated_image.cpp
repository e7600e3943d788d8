/*
 * Swaps an Image's picture for the one matching the player's language. Start calls changeImage
 * directly or through LookUpNextFrame, which waits a single frame and does not test READY again.
 */
#include "localization/autotranslated_image.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "player/manager_user.h"

void AutotranslatedImage::Start() {
  if (ManagerUser::READY) changeImage();
  else StartRoutine(LookUpNextFrame());
}

engine::Routine AutotranslatedImage::LookUpNextFrame() {
  co_await engine::NextFrame();
  changeImage();
}

void AutotranslatedImage::changeImage() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Warning("AutotranslatedImage on " + gameObject().name() + " has no Image to translate");
    return;
  }
  const std::string& language = ManagerUser::UserInfo.Language;
  for (const Translation& t : translations) {
    // Codes must match exactly; a matching entry's sprite is assigned even when it is null.
    if (t.Language == language) {
      image->sprite = t.sprite;
      return;
    }
  }
}
