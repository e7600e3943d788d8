/*
 * Turns requests for a look into animator states by name, all through Play, which only logs a
 * warning when there is no animator.
 */
#include "games/washing/tool.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "sound/manager_sound.h"

namespace Washing {

void Tool::Select() {
  Play(selectAnimation);
  // Does not depend on the animator: the sound plays even if Play only warned.
  if (selectSound) ManagerSound::PlayEffect(selectSound);
}

void Tool::Unselect() { Play(unselectAnimation); }

void Tool::Reset() { Play(idleAnimation); }

void Tool::Play(const std::string& state) {
  engine::Animator* animator = animControl.Get();
  if (!animator) {
    engine::Log::Warning("Washing: " + gameObject().name() + " has no animator to play " + state);
    return;
  }
  animator->Play(state);
}

}  // namespace Washing
