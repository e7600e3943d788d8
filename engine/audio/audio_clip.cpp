#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/audio/audio_internal.h"
#include "engine/core/log.h"

namespace engine {

struct AudioClip::Samples {
  explicit Samples(Mix_Chunk* c) : chunk(c) {}
  ~Samples() { Mix_FreeChunk(chunk); }  // also halts any channel still playing it
  Samples(const Samples&)            = delete;
  Samples& operator=(const Samples&) = delete;
  Mix_Chunk* chunk;
};

namespace {

// Every clip alive, so that closing the device can free their buffers first. Never destroyed:
// clips held by other statics may die after it at exit.
std::vector<AudioClip*>& LiveClips() {
  static auto* clips = new std::vector<AudioClip*>;
  return *clips;
}

float ChunkSeconds(const Mix_Chunk& chunk) {
  detail::AudioFormat f = detail::AudioDeviceFormat();
  double bytesPerSecond = double(f.freq) * f.channels * f.bytesPerSample;
  return bytesPerSecond > 0 ? float(chunk.alen / bytesPerSecond) : 0.0f;
}

std::optional<float> WavSeconds(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8*        buffer = nullptr;
  Uint32        length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) return std::nullopt;
  SDL_FreeWAV(buffer);
  double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  return bytesPerSecond > 0 ? std::optional<float>(float(length / bytesPerSecond)) : std::nullopt;
}

std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Ogg Vorbis: the sample rate from the identification header, the sample count from the
// granule position of the last page.
std::optional<float> OggSeconds(const std::vector<unsigned char>& d) {
  if (d.size() < 27) return std::nullopt;
  std::size_t body = 27 + std::size_t(d[26]);
  if (body + 16 > d.size() || d[body] != 1 || std::memcmp(&d[body + 1], "vorbis", 6) != 0) return std::nullopt;
  auto rate = LittleEndian(&d[body + 12], 4);
  if (rate == 0) return std::nullopt;
  for (std::size_t i = d.size() - 13; i-- > 0;) {
    if (std::memcmp(&d[i], "OggS", 4) != 0) continue;
    auto granule = std::int64_t(LittleEndian(&d[i + 6], 8));
    if (granule >= 0) return float(double(granule) / double(rate));
  }
  return std::nullopt;
}

// The length of a clip read without a device: WAV through SDL, OGG from its headers.
std::optional<float> ProbeSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0) return WavSeconds(path);
  if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) return OggSeconds(data);
  return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {
  LiveClips().push_back(this);
}

AudioClip::~AudioClip() { std::erase(LiveClips(), this); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, const std::string& name) {
  std::shared_ptr<AudioClip> clip(new AudioClip(name, path));
  if (detail::AudioOpen()) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      Log::Warning("Clip not readable: " + name + " (" + path + "): " + Mix_GetError());
      return nullptr;
    }
    clip->samples_ = std::make_unique<Samples>(chunk);
    clip->length_  = ChunkSeconds(*chunk);
    return clip;
  }
  std::optional<float> seconds = ProbeSeconds(path);
  if (!seconds) {
    Log::Warning("Clip not readable: " + name + " (" + path + ")");
    return nullptr;
  }
  clip->length_ = *seconds;
  return clip;
}

namespace detail {

Mix_Chunk* AudioAccess::Chunk(AudioClip& clip) {
  if (clip.samples_) return clip.samples_->chunk;
  if (!AudioOpen() || clip.decodeFailed_) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.path_.c_str());
  if (!chunk) {
    clip.decodeFailed_ = true;
    Log::Warning("Clip not readable: " + clip.name_ + " (" + clip.path_ + "): " + Mix_GetError());
    return nullptr;
  }
  clip.samples_ = std::make_unique<AudioClip::Samples>(chunk);
  clip.length_  = ChunkSeconds(*chunk);
  return chunk;
}

void AudioAccess::FreeAllChunks() {
  for (AudioClip* clip : LiveClips()) {
    clip->samples_.reset();
    clip->decodeFailed_ = false;  // a later device may read it
  }
}

}  // namespace detail
}  // namespace engine
