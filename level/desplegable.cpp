#include "level/desplegable.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "frame/manager_scenes.h"
#include "frame/transition.h"
#include "sound/manager_sound.h"

namespace {

using Object = Desplegable::Object;

void SetActive(const Object& object, bool active) {
  if (object) object->SetActive(active);
}

// Flies a button from start to the target's current position (read every frame, so it follows
// a slot that moves), then leaves it switched on or off.
engine::Routine Fly(Object button, engine::Vec3 start, Object target, float duration, bool endActive) {
  button->SetActive(true);
  button->transform().SetPosition(start);
  float t = 0;
  while (t < duration) {
    co_await engine::NextFrame();
    if (!button) co_return;
    t += engine::Time::deltaTime();
    if (target)
      button->transform().SetPosition(engine::Vec3::Lerp(start, target->transform().position(),
                                                         std::clamp(t / duration, 0.0f, 1.0f)));
  }
  if (target) button->transform().SetPosition(target->transform().position());
  button->SetActive(endActive);
}

// A covered scene change; straight away when there is no Transition (headless tests of the menu).
void GoToScene(const std::string& scene) {
  if (Transition* t = Transition::Instance()) t->GoToScene(scene);
  else ManagerScenes::LoadScene(scene);
}

}  // namespace

void Desplegable::OnAwakeCallback() {
  inGame    = false;
  collapsed = true;
}

void Desplegable::CallbackLenguage() { ClickLenguage.Raise(this); }

void Desplegable::CallbackReturn() {
  inGame = false;
  Collapse();
  Return(false);
  Options(true);
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 1);
  ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 1);
  ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 1);
  GoToScene("Menu");
}

void Desplegable::Collapse() {
  StopAllRoutines();  // flights in progress give way; buttons fly on from where they stand
  for (std::size_t k = 0; k < expandedDisplay.size(); ++k) {
    const Object& button = expandedDisplay[k];
    if (!button) {
      engine::Log::Warning("Desplegable: option button " + std::to_string(k) + " is missing");
      continue;
    }
    StartRoutine(Fly(button, button->transform().position(), optionsPos, moveDuration, false));
  }
  for (const Object& slot : expandedPos) SetActive(slot, false);
  collapsed = true;
}

void Desplegable::Options(bool active) {
  SetActive(optionsPos, active);
  SetActive(optionsDisplay, active);
}

void Desplegable::Return(bool active) {
  SetActive(returnPos, active);
  SetActive(returnDisplay, active);
}
