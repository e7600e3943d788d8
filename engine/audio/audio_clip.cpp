/*
 * Reads clip lengths at load, decodes samples when they are first asked for, and frees them again
 * to stay within a memory budget. Load probes the file and decides whether the clip is streamed;
 * AudioAccess::Chunk later decodes it and then evicts others if the total is too high. Samples
 * reports its size to gDecoded when created and destroyed, so the total follows ownership. The
 * list of live clips lets eviction and FreeAllChunks reach each clip. Neither the list nor the
 * counters are locked, so these calls must not overlap across threads.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/audio/audio_internal.h"
#include "engine/core/log.h"

namespace engine {

// Owns one chunk, which must not be null because its size is read at once. Copying is off since
// two owners would free the chunk twice.
struct AudioClip::Samples {
  explicit Samples(Mix_Chunk* c) : chunk(c) { detail::CountDecoded(std::ptrdiff_t(chunk->alen)); }
  ~Samples() {
    // Counted before the free, while alen can still be read.
    detail::CountDecoded(-std::ptrdiff_t(chunk->alen));
    Mix_FreeChunk(chunk);  // also halts any channel still playing it
  }
  Samples(const Samples&)            = delete;
  Samples& operator=(const Samples&) = delete;
  Mix_Chunk* chunk;
};

namespace {

struct Decoded {
  std::size_t   bytes  = 0;
  std::size_t   peak   = 0;
  std::size_t   budget = detail::kDefaultDecodedBudget;
  std::uint64_t plays  = 0;  // the clock of lastPlayed_
  float         streamFrom = detail::kDefaultStreamSeconds;
};
Decoded gDecoded;

// Every clip alive, so that closing the device can free their buffers first. Never destroyed:
// clips held by other statics may die after it at exit.
std::vector<AudioClip*>& LiveClips() {
  static auto* clips = new std::vector<AudioClip*>;
  return *clips;
}

std::optional<float> WavSeconds(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8*        buffer = nullptr;
  Uint32        length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) return std::nullopt;
  // SDL loads the whole sound to tell its length; only spec and length are needed from here.
  SDL_FreeWAV(buffer);
  // For 44100 Hz, 2 channels and 16 bits this is 176400, so 352800 bytes last 2 seconds.
  double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  return bytesPerSecond > 0 ? std::optional<float>(float(length / bytesPerSecond)) : std::nullopt;
}

std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  // Starts at the last, most significant byte: 44 AC 00 00 in hex becomes 0xAC44, or 44100.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Ogg Vorbis: the sample rate from the identification header (the first page), the sample count
// from the granule position of the last page, which lies within the file's last 64 KiB.
std::optional<float> OggSeconds(std::ifstream& in, std::size_t size) {
  // The largest Ogg page: header, full segment table and 255 segments of 255 bytes, 65307 in all.
  // A tail this long holds the start of the last page.
  constexpr std::size_t kMaxPage = 27 + 255 + 255 * 255;
  std::vector<unsigned char> head(std::min<std::size_t>(size, 4096));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
  if (head.size() < 27) return std::nullopt;
  // Byte 26 counts the segment table entries, and the packet follows that table. With one entry
  // the packet starts at 28 and its sample rate at 40, which the bounds test below covers.
  std::size_t body = 27 + std::size_t(head[26]);
  if (body + 16 > head.size() || head[body] != 1 || std::memcmp(&head[body + 1], "vorbis", 6) != 0) return std::nullopt;
  auto rate = LittleEndian(&head[body + 12], 4);
  if (rate == 0) return std::nullopt;

  std::vector<unsigned char> tail(std::min(size, kMaxPage));
  in.seekg(std::streamoff(size - tail.size()));
  in.read(reinterpret_cast<char*>(tail.data()), std::streamsize(tail.size()));
  // A failed first read is caught here too, as the stream stays failed.
  if (!in || tail.size() < 14) return std::nullopt;
  // Scans backwards so the last page is met first. The first i tried is size - 14, which keeps the
  // eight granule bytes at i + 6 inside the buffer.
  for (std::size_t i = tail.size() - 13; i-- > 0;) {
    if (std::memcmp(&tail[i], "OggS", 4) != 0) continue;
    auto granule = std::int64_t(LittleEndian(&tail[i + 6], 8));
    // A granule of -1 marks a page on which no packet ends, so the search goes on to an earlier
    // page.
    if (granule >= 0) return float(double(granule) / double(rate));
  }
  return std::nullopt;
}

// The length of a clip without decoding it: WAV through SDL, OGG from its headers.
std::optional<float> ProbeSeconds(const std::string& path, bool& ogg) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  auto size = std::size_t(in.tellg());
  char magic[4] = {};
  in.seekg(0);
  if (size < 4 || !in.read(magic, 4)) return std::nullopt;
  ogg = std::memcmp(magic, "OggS", 4) == 0;
  if (std::memcmp(magic, "RIFF", 4) == 0) return WavSeconds(path);
  if (ogg) return OggSeconds(in, size);
  return std::nullopt;
}

// Frees the least recently played clips until the decoded ones fit the budget; never one a
// channel holds, nor the one just decoded.
void KeepWithinBudget(const AudioClip* keep) {
  while (gDecoded.bytes > gDecoded.budget) {
    AudioClip* oldest = nullptr;
    for (AudioClip* clip : LiveClips()) {
      if (clip == keep || !detail::AudioAccess::Freeable(*clip)) continue;
      if (!oldest || detail::AudioAccess::Older(*clip, *oldest)) oldest = clip;
    }
    // Everything left is held or is the clip to keep, so the total may stay above the budget.
    if (!oldest) return;
    detail::AudioAccess::Free(*oldest);
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {
  LiveClips().push_back(this);
}

// The list holds raw pointers, so a clip must leave it before its memory goes.
AudioClip::~AudioClip() { std::erase(LiveClips(), this); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, const std::string& name) {
  bool                 ogg     = false;
  std::optional<float> seconds = ProbeSeconds(path, ogg);
  if (!seconds) {
    Log::Warning("Clip not readable: " + name + " (" + path + ")");
    return nullptr;
  }
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<AudioClip> clip(new AudioClip(name, path));
  clip->length_   = *seconds;
  // WAV clips are decoded whole at any length. Chunk does not test this flag, so its callers have
  // to.
  clip->streamed_ = ogg && *seconds > gDecoded.streamFrom;
  return clip;
}

namespace detail {

void CountDecoded(std::ptrdiff_t bytes) {
  gDecoded.bytes = std::size_t(std::ptrdiff_t(gDecoded.bytes) + bytes);
  gDecoded.peak  = std::max(gDecoded.peak, gDecoded.bytes);
}
std::size_t DecodedBytes() { return gDecoded.bytes; }
std::size_t DecodedPeak() { return gDecoded.peak; }
void        ResetDecodedPeak() { gDecoded.peak = gDecoded.bytes; }

void SetStreamSeconds(float seconds) { gDecoded.streamFrom = seconds; }

void SetDecodedBudget(std::size_t bytes) {
  gDecoded.budget = bytes;
  KeepWithinBudget(nullptr);
}

Mix_Chunk* AudioAccess::Chunk(AudioClip& clip) {
  // Stamped on each request, even for a clip already decoded, so eviction order follows use and
  // not decoding.
  clip.lastPlayed_ = ++gDecoded.plays;
  if (clip.samples_) return clip.samples_->chunk;
  // A closed device is not recorded as a failure, so a later request can still decode; a file that
  // failed is not read or warned about again.
  if (!AudioOpen() || clip.decodeFailed_) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.path_.c_str());
  if (!chunk) {
    clip.decodeFailed_ = true;
    Log::Warning("Clip not readable: " + clip.name_ + " (" + clip.path_ + "): " + Mix_GetError());
    return nullptr;
  }
  clip.samples_ = std::make_unique<AudioClip::Samples>(chunk);
  // The new clip may have no holder yet, so it is passed as the one to keep. The caller should
  // Hold it before another clip is decoded, which could otherwise free this chunk.
  KeepWithinBudget(&clip);
  return chunk;
}

bool AudioAccess::Decoded(const AudioClip& clip) { return clip.samples_ != nullptr; }
bool AudioAccess::Streamed(const AudioClip& clip) { return clip.streamed_; }
const std::string& AudioAccess::Path(const AudioClip& clip) { return clip.path_; }
bool AudioAccess::Older(const AudioClip& a, const AudioClip& b) { return a.lastPlayed_ < b.lastPlayed_; }

bool AudioAccess::Freeable(const AudioClip& clip) { return clip.samples_ && clip.holders_ == 0; }
void AudioAccess::Free(AudioClip& clip) { clip.samples_.reset(); }

void AudioAccess::Hold(AudioClip& clip) { ++clip.holders_; }
// FreeAllChunks zeroes the count, so a late Unhold must not push it below 0: Freeable tests for
// exactly 0.
void AudioAccess::Unhold(AudioClip& clip) { clip.holders_ = std::max(0, clip.holders_ - 1); }

void AudioAccess::FreeAllChunks() {
  // Ignores holders, unlike eviction. The clips stay listed with their lengths, and Chunk can
  // decode them afresh once a device is open.
  for (AudioClip* clip : LiveClips()) {
    clip->samples_.reset();
    clip->holders_      = 0;
    clip->decodeFailed_ = false;  // a later device may read it
  }
}

}  // namespace detail
}  // namespace engine
