/*
 * Fills in one language button; the code is stored even without a caption, so a press still
 * selects its language.
 */
#include "localization/lenguage_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace Menu {

void LenguageButton::SetLenguage(const std::string& newCode, const std::string& label) {
  code = newCode;
  if (text) text->text = label;
  else engine::Log::Warning("LenguageButton " + gameObject().name() + " has no caption for " + newCode);
}

}  // namespace Menu
