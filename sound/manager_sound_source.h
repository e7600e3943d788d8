// One playing sound: the component on every object ManagerSound copies from its template.
// It wraps the object's audio source and knows its channel and the type list it is counted
// in. A one-shot sound ends itself by a timer of its clip's length (real time), not by
// asking the audio source.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "sound/manager_sound.h"

class ManagerSoundSource : public engine::Component {
  ENGINE_COMPONENT(ManagerSoundSource)
 public:
  engine::Handle<engine::AudioSource> source;  // the object's audio source, set in the template
  ManagerSound::Clip                  clip;
  bool                                loop      = false;
  bool                                paused    = false;  // paused by Pause
  ManagerSound::SourceList*           reference = nullptr;  // its type list in ManagerSound
  std::int32_t                        channel   = 0;

  ManagerSoundSource() = default;
  ManagerSoundSource(const ManagerSoundSource& other);  // a copy has no timer or fade running

  // Takes the clip, loop flag, channel and type list, and hands clip and loop to the source.
  void Init(ManagerSound::Clip clip, bool looped, int channel, ManagerSound::SourceList& reference);
  void SetVolume(float volume);
  float volume() const;
  // Starts the audio source; a one-shot sound also starts its end timer.
  void Play();
  // Fades out over duration seconds of game time, then stops; at once for 0 or less.
  void Stop(float duration);
  // Pauses or resumes the audio source; the end timer of a one-shot sound keeps running.
  void Pause(bool paused);
  bool isPlaying() const;  // the audio source is playing (not paused, not waiting in a queue)

 protected:
  void Update() override { ManagerSound::UpdateDucking(); }
  void OnDestroy() override;

 private:
  friend class ManagerSound;

  engine::Routine FadeOut(float duration);

  engine::RoutineHandle timer_;
  engine::RoutineHandle fade_;
  bool                  stopped_ = false;  // StopSound ran: it is out of every list
};
