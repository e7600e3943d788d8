/*
 * Routes the component's sound to the ManagerSound call for its type when the matching animation
 * event arrives; other event names return false and play nothing.
 */
#include "sound/animation_sound_event.h"

#include "sound/manager_sound.h"

void AnimationSoundEvent::PlaySound() {
  switch (type) {
    case Type::Effect: ManagerSound::PlayEffect(sound); break;
    case Type::Narration: ManagerSound::PlayNarration(sound); break;
    case Type::Background: ManagerSound::PlayBackground(sound); break;
  }
}

bool AnimationSoundEvent::OnAnimationEvent(const std::string& name, const engine::AnimationEventArg&) {
  if (name != kEventName) return false;
  PlaySound();
  return true;
}
