/*
 * Drives one audio source through the life of a sound. Init comes before Play, because the end
 * timer takes its length from the clip. The timer, a direct stop and a finished fade all lead to
 * ManagerSound::StopSound, while OnDestroy calls ManagerSound::Forget when stopped_ is still
 * unset. Calls to the source are skipped when its handle is empty, so a one-shot sound still ends
 * on its timer.
 */
#include "sound/manager_sound_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "frame/utils.h"

ManagerSoundSource::ManagerSoundSource(const ManagerSoundSource& other)
    : engine::Component(other),
      source(other.source),
      clip(other.clip),
      loop(other.loop),
      paused(other.paused),
      reference(other.reference),
      channel(other.channel) {}

void ManagerSoundSource::Init(ManagerSound::Clip newClip, bool looped, int newChannel,
                              ManagerSound::SourceList& list) {
  clip      = std::move(newClip);
  loop      = looped;
  channel   = newChannel;
  reference = &list;
  if (auto* s = source.Get()) {
    s->clip = clip;
    s->loop = loop;
  }
}

void ManagerSoundSource::SetVolume(float v) {
  if (auto* s = source.Get()) s->SetVolume(v);
}

float ManagerSoundSource::volume() const {
  auto* s = source.Get();
  return s ? s->volume() : 0.0f;
}

bool ManagerSoundSource::isPlaying() const {
  auto* s = source.Get();
  return s && s->isPlaying();
}

void ManagerSoundSource::Play() {
  paused = false;
  if (auto* s = source.Get()) s->Play();
  // Tests and scripts see what was spoken, and when.
  if (reference == &ManagerSound::NarrationsL && clip) engine::Log::Info("Narration: " + ManagerSound::ClipName(*clip));
  // A looping sound gets no end timer and plays on until something stops it.
  if (loop) return;
  // A sound played again starts its length afresh.
  if (timer_) StopRoutine(timer_);
  // The routine ends with this object, so the action never outlives it.
  timer_ = StartRoutine(Quillory::Utils::ActionRoutine(clip ? clip->length() : 0.0f, [this] {
    // Cleared first, so nothing later tries to stop the routine that is running this action.
    timer_ = {};
    Stop(0);
  }));
}

void ManagerSoundSource::Stop(float duration) {
  if (duration <= 0) {
    ManagerSound::StopSound(this);
    return;
  }
  if (fade_) StopRoutine(fade_);
  fade_ = StartRoutine(FadeOut(duration));
}

engine::Routine ManagerSoundSource::FadeOut(float duration) {
  const float start = volume();
  float       t     = 0;
  for (;;) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    // From a start of 0.8 with a duration of 2, half a second in gives 0.6. The clamp covers the
    // last frame, when t can pass duration.
    SetVolume(std::max(0.0f, start * (1 - t / duration)));
    if (t >= duration) break;
  }
  fade_ = {};
  ManagerSound::StopSound(this);
}

void ManagerSoundSource::Pause(bool pause) {
  paused = pause;
  auto* s = source.Get();
  if (!s) return;
  if (pause) s->Pause();
  else s->UnPause();
}

void ManagerSoundSource::OnDestroy() {
  if (!stopped_) ManagerSound::Forget(*this);
}
