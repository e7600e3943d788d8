#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_internal.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr int kFrequency       = 44100;
constexpr int kOutputChannels  = 2;
constexpr int kChunkSize       = 1024;
constexpr int kInitialChannels = 32;

struct AudioState {
  bool              open         = false;
  bool              warnedSilent = false;
  float             master       = 1.0f;
  detail::AudioFormat format;
  std::vector<bool> held;  // mixer channels owned by a source
};
AudioState gAudio;

void ApplyMasterVolume() {
  if (gAudio.open) Mix_MasterVolume(int(std::lround(gAudio.master * MIX_MAX_VOLUME)));
}

// Brings up SDL audio with the given driver (null: SDL's choice) and opens the mixer on it.
bool OpenWith(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  const char* name = driver ? driver : "default";
  if (!subsystem) {
    Log::Warning(std::string("Audio driver '") + name + "' failed: " + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
    Log::Warning(std::string("Audio device on driver '") + name + "' not opened: " + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

bool Audio::Init(bool headless) {
  if (gAudio.open) return true;
  float master = gAudio.master;
  gAudio        = AudioState{};
  gAudio.master = master;

  bool opened = headless ? OpenWith("dummy") : (OpenWith(nullptr) || OpenWith("dummy"));
  if (!opened) return false;
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Warning(std::string("OGG decoding unavailable: ") + Mix_GetError());

  int    freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  gAudio.format = {freq, channels, int(SDL_AUDIO_BITSIZE(format)) / 8};
  gAudio.held.assign(std::size_t(Mix_AllocateChannels(kInitialChannels)), false);
  gAudio.open = true;
  // SDL_mixer marks a paused channel with the tick count, so a pause at tick 0 is lost.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  ApplyMasterVolume();
  Log::Info("Audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
            std::to_string(freq) + " Hz, " + std::to_string(channels) + " channels");
  return true;
}

void Audio::Shutdown() {
  if (!gAudio.open) return;
  Mix_HaltChannel(-1);
  detail::AudioAccess::SilenceAll();
  detail::AudioAccess::FreeAllChunks();  // chunks hold buffers in the device's format
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  float master  = gAudio.master;
  gAudio        = AudioState{};
  gAudio.master = master;
}

void Audio::Update() { detail::AudioAccess::AdvanceAll(Time::unscaledDeltaTime()); }

bool Audio::isOpen() { return gAudio.open; }

void Audio::SetMasterVolume(float volume) {
  gAudio.master = std::clamp(volume, 0.0f, 1.0f);
  ApplyMasterVolume();
}

float Audio::masterVolume() { return gAudio.master; }

namespace detail {

bool AudioOpen() { return gAudio.open; }
AudioFormat AudioDeviceFormat() { return gAudio.format; }
int ChannelCount() { return int(gAudio.held.size()); }

int AcquireChannel() {
  if (!gAudio.open) return -1;
  auto free = std::find(gAudio.held.begin(), gAudio.held.end(), false);
  if (free == gAudio.held.end()) {
    std::size_t before = gAudio.held.size();
    int         got    = Mix_AllocateChannels(int(std::max<std::size_t>(before * 2, kInitialChannels)));
    if (got <= int(before)) {
      Log::Warning("No free audio channel (" + std::to_string(before) + " in use)");
      return -1;
    }
    gAudio.held.resize(std::size_t(got), false);
    free = gAudio.held.begin() + std::ptrdiff_t(before);
  }
  *free = true;
  return int(free - gAudio.held.begin());
}

void ReleaseChannel(int channel) {
  if (channel < 0 || std::size_t(channel) >= gAudio.held.size()) return;
  Mix_HaltChannel(channel);
  gAudio.held[std::size_t(channel)] = false;
}

void WarnSilentOnce() {
  if (gAudio.warnedSilent) return;
  gAudio.warnedSilent = true;
  Log::Warning("Audio is off: sounds play silently");
}

}  // namespace detail
}  // namespace engine
