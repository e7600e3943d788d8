/*
 * Turns a sound file into float samples by letting SDL_mixer load and convert it, then measures
 * levels on the result. DecodeClip opens the mixer on first use and needs it open, because loading
 * converts each file to the mixer's output format. A clip's rate and channel count are therefore
 * the mixer's, not the file's. AsSound folds doubled channels back into one before a loudness
 * reading.
 */
#include "tests/content/decoded_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The mixer, opened once for the whole run in a known format: 16-bit stereo at 44.1 kHz.
bool OpenMixer(std::string* error) {
  static bool        tried = false, open = false;
  static std::string reason;
  // A failed attempt is not repeated: its reason is kept, so later calls return false with the
  // same text.
  if (!tried) {
    tried = true;
    // The hint has to come before the audio subsystem starts, since SDL picks its driver there.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = std::string("SDL audio: ") + SDL_GetError();
    } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      reason = std::string("mixer: ") + Mix_GetError();
    } else {
      int    freq = 0, channels = 0;
      Uint16 format = 0;
      Mix_QuerySpec(&freq, &format, &channels);
      Mix_Init(MIX_INIT_OGG);
      open = format == AUDIO_S16SYS;
      if (!open) reason = "mixer opened in a sample format other than 16-bit";
    }
  }
  if (!open && error) *error = reason;
  return open;
}

}  // namespace

float DecodedClip::peak() const {
  float p = 0;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

float DecodedClip::rms(std::size_t firstFrame, std::size_t count) const {
  // Both ends are clamped to the clip: with 10 stereo frames, a window of 5 from frame 8 covers
  // samples 16 to 19, and one starting past the end returns 0.
  std::size_t begin = std::min(firstFrame, frames()) * std::size_t(channels);
  std::size_t end   = std::min(firstFrame + count, frames()) * std::size_t(channels);
  if (end <= begin) return 0;
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
  return float(std::sqrt(sum / double(end - begin)));
}

std::optional<DecodedClip> DecodeClip(const std::string& path, std::string* error) {
  if (!OpenMixer(error)) return std::nullopt;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return std::nullopt;
  }
  int    freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  DecodedClip clip;
  clip.rate     = freq;
  clip.channels = channels;
  // alen counts bytes, two to each 16-bit sample.
  clip.samples.resize(chunk->alen / sizeof(std::int16_t));
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    std::int16_t s;
    std::memcpy(&s, chunk->abuf + i * sizeof s, sizeof s);
    clip.samples[i] = float(s) / 32768.0f;
  }
  Mix_FreeChunk(chunk);
  return clip;
}

listening::Sound AsSound(const DecodedClip& clip) {
  listening::Sound sound{clip.rate, clip.channels, clip.samples};
  if (clip.channels != 2) return sound;
  for (std::size_t i = 0; i + 1 < clip.samples.size(); i += 2)
    if (clip.samples[i] != clip.samples[i + 1]) return sound;
  sound.channels = 1;
  sound.samples.clear();
  for (std::size_t i = 0; i < clip.samples.size(); i += 2) sound.samples.push_back(clip.samples[i]);
  return sound;
}
