// Every sound of the game goes through here: music, effects and narration. Each playing sound
// is its own object, copied from one template and kept across scene loads, with a
// ManagerSoundSource on it. Twelve numbered channels order the sounds: music replaces music
// (channel 0), effects start at once and overlap (channel 1), narrations queue and play one
// after another (channel 2). Narration clips are looked up by name among the clips of the
// player's language, so a caller names a clip of any language and hears the player's one.
// While a narration plays, the music and (a little less) the effects duck under it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class ManagerSoundSource;

class ManagerSound {
 public:
  using Clip       = std::shared_ptr<engine::AudioClip>;
  using SourceList = std::vector<engine::Handle<ManagerSoundSource>>;

  static constexpr int MAX_CHANNELS  = 12;
  static constexpr int CH_BACKGROUND = 0;  // the music channel

  // Bits of PlaySound's priority; the first one set, in the order 4, 1, 2, decides.
  static constexpr int FLAG_PRIORITY_LOW  = 1;  // queued at the end of the channel
  static constexpr int FLAG_PRIORITY_HIGH = 2;  // at the front, at once, over what plays
  static constexpr int FLAG_CLEAR_CHANNEL = 4;  // the channel is stopped first

  // Values of PlaySound's type; any other value counts as an effect.
  static constexpr int TYPE_BACKGROUND = 1;
  static constexpr int TYPE_EFFECT     = 2;
  static constexpr int TYPE_NARRATION  = 4;

  static engine::Handle<engine::GameObject> Source;  // template copied for every sound

  // Volume factors (see ClampedVolume) and the maxima Init scales requests by.
  static float VOLUME_GLOBAL;
  static float VOLUME_BACKGROUND;
  static float VOLUME_EFFECTS;
  static float VOLUME_NARRATIONS;
  static float MAX_GLOBAL;
  static float MAX_BACKGROUND;
  static float MAX_EFFECTS;
  static float MAX_NARRATIONS;
  static bool  MUTED;  // the music is muted

  // Ducking under narration: the dip of music and effects, how fast it goes down once a
  // narration starts and how slowly it comes back once the last one ends.
  static constexpr float DUCK_BACKGROUND_DB = -10;
  static constexpr float DUCK_EFFECTS_DB    = -6;
  static constexpr float DUCK_ATTACK        = 0.15f;  // seconds to the full dip
  static constexpr float DUCK_RELEASE       = 0.5f;   // seconds back to full volume
  static float           DUCK;                        // 0 (none) .. 1 (the full dip)

  static std::int32_t CH_FIRST_FREE;  // lowest empty channel from 1 up; 1 when all are busy

  static std::vector<Clip> Narrations;  // every narration clip of the current language

  // Live sounds of each type, in order of creation.
  static SourceList BackgroundsL;
  static SourceList EffectsL;
  static SourceList NarrationsL;
  // Live sounds of each channel; the first entry plays, or plays next.
  static std::array<SourceList, MAX_CHANNELS> Channels;

  // Start-up, once: keeps the template and the maxima, sets every volume to full, empties
  // the channels and loads the narration clips of the player's language (reloaded whenever
  // the record's language changes).
  static void Init(engine::GameObject* sourceModel, float backgroundMax = 1, float effectMax = 1,
                   float narrationMax = 1, float globalMax = 1);

  // A one-shot effect on channel 1, heard at once over whatever plays there.
  static engine::Handle<ManagerSoundSource> PlayEffect(const Clip& clip);
  // The same-named clip of the current language, one-shot on channel 2, after the queue.
  static engine::Handle<ManagerSoundSource> PlayNarration(const Clip& clip);
  // Looped music on channel 0, replacing the music that plays.
  static engine::Handle<ManagerSoundSource> PlayBackground(const Clip& clip);
  // The general form; nothing (and a warning) for a missing clip or a channel outside 0..11.
  static engine::Handle<ManagerSoundSource> PlaySound(const Clip& clip, bool looped, int channel, int priority,
                                                      int type);

  // Stop at once every live sound of a type, of a channel, of every channel. The durations
  // are accepted for the callers' sake and change nothing: only ManagerSoundSource::Stop fades.
  static void StopType(int type, float duration);
  static void StopChannel(int channel, float duration);
  static void StopAll(float duration);
  // Stops and destroys one sound, then starts the next one queued in its channel.
  static void StopSound(ManagerSoundSource* mss);

  // Moves DUCK toward 1 while a narration plays and toward 0 otherwise, and applies it; once a
  // frame (every sound's Update calls it; the first call of a frame counts).
  static void  UpdateDucking();
  static float DuckGain(int type);  // the factor ducking puts on a type's volume now

  // Toggles MUTED and sets the music's volume to 0 or back to the kept one (SoundVolumes);
  // returns the new state.
  static bool Mute();

  static void SetGlobalVolume(float v);
  static void SetBackgroundVolume(float v);
  static void SetEffectVolume(float v);
  static void SetNarrationVolume(float v);
  // 0 below 0, v up to 1, a percentage (v / 100) up to 100, 1 from 100 on.
  static float ClampedVolume(float v);

  // The narration clips of the player record's Language ("Narrations/<code>"), replacing
  // the current ones.
  static void LoadNarrations();
  // The narration clips of the given language code.
  static void LoadNarrations(const std::string& language);
  static void UnloadNarrations();
  // The clip of Narrations with the same name as clip, or null.
  static Clip FindNarration(const Clip& clip);

  // A clip's own name, without its folder: what clips of different languages share.
  static std::string ClipName(const engine::AudioClip& clip);

 private:
  friend class ManagerSoundSource;

  static void        HitNext(int channel);
  static void        FindFree();
  static SourceList& TypeList(int type);
  static void        ApplyVolume(const SourceList& list, float factor);  // with the list's duck gain
  static int         ListType(const SourceList& list);
  static void        Forget(const ManagerSoundSource& mss);  // a sound object went away by itself
};
