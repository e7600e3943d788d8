#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_mix.h"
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

// The mix written to a file: the device (SDL's disk driver, to nowhere) stays paused except while
// a frame's Update lets it mix up to the frame's time; the mixer pauses itself there.
struct FileOutput {
  detail::WavWriter       wav;
  SDL_AudioDeviceID       device = 0;
  std::mutex              lock;
  std::condition_variable moved;
  std::uint64_t           mixed   = 0;  // frames written
  std::uint64_t           allowed = 0;  // frames the game's time has reached
  double                  seconds = 0;  // game time since the device opened
  bool                    inStep  = true;
};
FileOutput gFile;

// On the mixer's thread, after every chunk: the limiter, then the file.
void SDLCALL PostMix(void*, Uint8* stream, int len) {
  auto*       samples = reinterpret_cast<float*>(stream);
  std::size_t count   = std::size_t(len) / sizeof(float);
  detail::SoftLimit(samples, count);
  if (!gFile.wav.isOpen()) return;
  gFile.wav.Write(samples, count);
  std::lock_guard<std::mutex> guard(gFile.lock);
  gFile.mixed += count / std::size_t(kOutputChannels);
  if (gFile.mixed + kChunkSize > gFile.allowed) SDL_PauseAudioDevice(gFile.device, 1);  // the device's lock is ours here
  gFile.moved.notify_all();
}

// The device SDL_mixer opened: the one output device that is not stopped.
SDL_AudioDeviceID OpenDevice() {
  for (SDL_AudioDeviceID id = 1; id < 16; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  return 0;
}

// Mixes up to the game's time, one chunk at a time, and waits for the mixer to get there.
void StepFile(double seconds) {
  if (!gFile.device || !gFile.inStep) return;
  std::unique_lock<std::mutex> guard(gFile.lock);
  gFile.seconds += seconds;
  gFile.allowed = std::uint64_t(std::llround(gFile.seconds * gAudio.format.freq));
  if (gFile.mixed + kChunkSize > gFile.allowed) return;
  guard.unlock();
  SDL_PauseAudioDevice(gFile.device, 0);
  guard.lock();
  if (!gFile.moved.wait_for(guard, std::chrono::seconds(5), [] { return gFile.mixed + kChunkSize > gFile.allowed; })) {
    gFile.inStep = false;  // the mixer stopped answering: let it run freely from here on
    guard.unlock();
    SDL_PauseAudioDevice(gFile.device, 0);
    Log::Warning("Audio file: the mixer fell behind the game; the file runs on its own clock from here");
  }
}

void ApplyMasterVolume() {
  if (gAudio.open) Mix_MasterVolume(int(std::lround(gAudio.master * MIX_MAX_VOLUME)));
}

// Brings up SDL audio with the given driver (null: SDL's choice) and opens the mixer on it; what
// failed goes to problems, logged by the main thread (the log is not for workers).
bool OpenWith(const char* driver, std::vector<std::string>& problems) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  const char* name = driver ? driver : "default";
  if (!subsystem) {
    problems.push_back(std::string("Audio driver '") + name + "' failed: " + SDL_GetError());
    return false;
  }
  // Floats: the channels add up beyond full scale, and the limiter brings the sum back under it.
  if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kOutputChannels, kChunkSize) != 0) {
    problems.push_back(std::string("Audio device on driver '") + name + "' not opened: " + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Brings up the driver and the mixer: the slow part (a sound server may take a tenth of a second
// to answer), safe on a worker since nothing else touches SDL audio meanwhile.
bool OpenDriver(bool headless, const std::string& outputFile, std::vector<std::string>& problems) {
  if (!outputFile.empty()) {
    // The disk driver mixes on its own thread like a device; it writes to nowhere, the post-mix
    // hook writes the file. A millisecond a chunk is far faster than real time, and idles cheaply.
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    return OpenWith("disk", problems);
  }
  return headless ? OpenWith("dummy", problems) : (OpenWith(nullptr, problems) || OpenWith("dummy", problems));
}

// The rest of the opening, on the main thread once the mixer is up.
void FinishOpen(const std::string& outputFile) {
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
  if (!outputFile.empty()) {
    gFile.device = OpenDevice();
    SDL_PauseAudioDevice(gFile.device, 1);
    gFile.mixed = gFile.allowed = 0;
    gFile.seconds = 0;
    gFile.inStep  = true;
    if (!gFile.device || !gFile.wav.Open(outputFile, freq, channels)) {
      if (!gFile.device) Log::Warning("Audio file " + outputFile + " not written: the mixer's device was not found");
      gFile.device = 0;
      SDL_PauseAudioDevice(OpenDevice(), 0);
    }
  }
  Mix_SetPostMix(PostMix, nullptr);
  Log::Info("Audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
            std::to_string(freq) + " Hz, " + std::to_string(channels) + " channels");
}

void ResetState() {
  float master  = gAudio.master;
  gAudio        = AudioState{};
  gAudio.master = master;
}

#ifndef __EMSCRIPTEN__
// The device opened on a worker while the first frames draw. An SDL thread, so that SDL frees
// what it keeps per thread (its error text) when the worker ends.
struct Opening {
  SDL_Thread*       worker   = nullptr;
  bool              headless = false;
  std::atomic<bool> done{false};
  bool              opened = false;  // these two are read once done
  std::vector<std::string> problems;
  bool              active = false;
};
Opening gOpening;

// Once the worker is done: the mixer set up and every source that started meanwhile heard.
void CompleteOpening(bool wait) {
  if (!gOpening.active || (!wait && !gOpening.done.load(std::memory_order_acquire))) return;
  SDL_WaitThread(gOpening.worker, nullptr);
  gOpening.worker = nullptr;
  gOpening.active = false;
  for (const std::string& problem : gOpening.problems) Log::Warning(problem);
  gOpening.problems.clear();
  if (!gOpening.opened) {
    Log::Warning("Audio is off: no device could be opened");
    return;
  }
  FinishOpen("");
  detail::AudioAccess::StartAll();
}
#else
void CompleteOpening(bool) {}
#endif

}  // namespace

bool Audio::Init(bool headless, const std::string& outputFile) {
  CompleteOpening(true);
  if (gAudio.open) return true;
  ResetState();
  std::vector<std::string> problems;
  bool                     opened = OpenDriver(headless, outputFile, problems);
  for (const std::string& problem : problems) Log::Warning(problem);
  if (!opened) return false;
  FinishOpen(outputFile);
  return true;
}

void Audio::InitInBackground(bool headless) {
#ifdef __EMSCRIPTEN__
  // The page has one thread; a browser opens its audio at once.
  if (!Init(headless)) Log::Warning("Audio is off: no device could be opened");
#else
  if (gAudio.open || gOpening.active) return;
  ResetState();
  gOpening.active = true;
  gOpening.done   = false;
  gOpening.headless = headless;
  gOpening.worker   = SDL_CreateThread(
      [](void*) {
        gOpening.opened = OpenDriver(gOpening.headless, "", gOpening.problems);
        gOpening.done.store(true, std::memory_order_release);
        return 0;
      },
      "audio open", nullptr);
  if (!gOpening.worker) {  // no thread to be had: open here and now
    gOpening.active = false;
    if (!Init(headless)) Log::Warning("Audio is off: no device could be opened");
  }
#endif
}

void Audio::Shutdown() {
  CompleteOpening(true);
  if (!gAudio.open) return;
  Mix_SetPostMix(nullptr, nullptr);  // waits for a chunk being mixed
  gFile.wav.Close();
  gFile.device = 0;
  Mix_HaltChannel(-1);
  detail::AudioAccess::SilenceAll();
  detail::AudioAccess::FreeAllChunks();  // chunks hold buffers in the device's format
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ResetState();
}

void Audio::Update() {
  CompleteOpening(false);
  detail::AudioAccess::AdvanceAll(Time::unscaledDeltaTime());
  StepFile(Time::unscaledDeltaTime());
}

bool Audio::isOpen() { return gAudio.open; }

void Audio::SetMasterVolume(float volume) {
  gAudio.master = std::clamp(volume, 0.0f, 1.0f);
  ApplyMasterVolume();
}

float Audio::masterVolume() { return gAudio.master; }

namespace detail {

bool AudioOpen() { return gAudio.open; }
#ifndef __EMSCRIPTEN__
bool AudioOpening() { return gOpening.active; }
#else
bool AudioOpening() { return false; }
#endif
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
