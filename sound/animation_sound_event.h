// Plays one sound when an event of the object's clip animation calls it: a clip event named
// "PlaySound" reaches PlaySound() on every AnimationSoundEvent of the animated object.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/animation_event.h"
#include "engine/core/component.h"

namespace engine { class AudioClip; }

class AnimationSoundEvent : public engine::Component, public engine::AnimationEventReceiver {
  ENGINE_COMPONENT(AnimationSoundEvent)
 public:
  enum class Type : std::int32_t { Effect = 0, Narration = 1, Background = 2 };

  static constexpr const char* kEventName = "PlaySound";  // the clip event that calls PlaySound

  std::shared_ptr<engine::AudioClip> sound;
  Type                               type = Type::Effect;

  // Plays sound as an effect, a narration or the music, as type says; any other type plays nothing.
  void PlaySound();

  bool OnAnimationEvent(const std::string& name, const engine::AnimationEventArg& arg) override;
};
