/*
 * Keeps three volumes in the preferences and passes them to ManagerSound. Set clamps, stores and
 * then applies one volume; Apply reads all three through Get and applies them. Get clamps as well,
 * so a stored 1.5 comes out as 1.
 */
#include "sound/sound_volumes.h"

#include <algorithm>

#include "engine/platform/preferences.h"
#include "sound/manager_sound.h"

namespace {

void ApplyOne(SoundVolumes::Kind kind, float value) {
  switch (kind) {
    case SoundVolumes::Kind::Music:
      // While muted, the music volume is not passed on. Set has already stored it, so it is not
      // lost.
      if (!ManagerSound::MUTED) ManagerSound::SetBackgroundVolume(value);
      break;
    case SoundVolumes::Kind::Effects: ManagerSound::SetEffectVolume(value); break;
    case SoundVolumes::Kind::Voice: ManagerSound::SetNarrationVolume(value); break;
  }
}

}  // namespace

const char* SoundVolumes::Key(Kind kind) {
  switch (kind) {
    case Kind::Music: return "musicVolume";
    case Kind::Effects: return "effectsVolume";
    case Kind::Voice: return "voiceVolume";
  }
  return "musicVolume";
}

float SoundVolumes::Get(Kind kind) {
  return std::clamp(float(engine::Preferences::GetNumber(Key(kind), 1.0)), 0.0f, 1.0f);
}

void SoundVolumes::Set(Kind kind, float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  engine::Preferences::SetNumber(Key(kind), value);
  ApplyOne(kind, value);
}

void SoundVolumes::Apply() {
  for (Kind kind : {Kind::Music, Kind::Effects, Kind::Voice}) ApplyOne(kind, Get(kind));
}
