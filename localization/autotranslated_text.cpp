/*
 * Puts the player's language into a label, either from the routine Awake starts or on demand
 * through UpdateText; both end in changeText.
 */
#include "localization/autotranslated_text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "player/manager_user.h"

void AutotranslatedText::Awake() {
  if (!marked) pending_.value = StartRoutine(WaitForRecord());
}

engine::Routine AutotranslatedText::WaitForRecord() {
  while (!ManagerUser::READY) co_await engine::NextFrame();
  pending_.value = {};
  changeText();
}

void AutotranslatedText::changeText() {
  auto* label = gameObject().GetComponent<engine::Text>();
  if (!label) {
    engine::Log::Warning("AutotranslatedText on " + gameObject().name() + " has no Text to translate");
    return;
  }
  const std::string& language = ManagerUser::UserInfo.Language;
  for (const Translation& t : translations) {
    if (t.Language == language) {
      label->text = t.Text;
      return;
    }
  }
}

void AutotranslatedText::UpdateText() {
  marked = true;
  // With the record ready, the routine can finish inside StartRoutine, before Awake stores its
  // handle, so pending_ may name a finished routine.
  if (engine::Routines::IsRunning(pending_.value)) StopRoutine(pending_.value);
  pending_.value = {};
  changeText();
}
