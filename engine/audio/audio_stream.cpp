#include "engine/audio/audio_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

#include "engine/audio/audio_internal.h"
#include "engine/core/log.h"

namespace engine::detail {
namespace {

constexpr int kReadBytes     = 4096;  // one ov_read; the mixer asks for 8 KiB of floats at a time
constexpr int kSilenceFrames = 4096;

}  // namespace

struct AudioStream::Decoder {
  OggVorbis_File   file{};
  bool             opened  = false;
  SDL_AudioStream* convert = nullptr;
  long             rate    = 0;
  ogg_int64_t      frames  = 0;  // the file's length in its own samples
  ~Decoder() {
    if (convert) SDL_FreeAudioStream(convert);
    if (opened) ov_clear(&file);
  }
};

std::unique_ptr<AudioStream> AudioStream::Open(const std::string& path, const std::string& name) {
  std::unique_ptr<AudioStream> stream(new AudioStream);
  stream->decoder_ = std::make_unique<Decoder>();
  Decoder& d       = *stream->decoder_;
  int      freq = 0, channels = 0;
  Uint16   format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
  if (ov_fopen(path.c_str(), &d.file) != 0) {
    Log::Warning("Clip not readable: " + name + " (" + path + "): not an Ogg Vorbis stream");
    return nullptr;
  }
  d.opened             = true;
  const vorbis_info* i = ov_info(&d.file, -1);
  d.frames             = ov_pcm_total(&d.file, -1);
  if (!i || i->rate <= 0 || d.frames < 0) {
    Log::Warning("Clip not readable: " + name + " (" + path + "): no length in its headers");
    return nullptr;
  }
  d.rate = i->rate;
  // 16-bit samples into SDL's converter: the very path a whole decode takes, so both sound alike.
  d.convert = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(i->channels), int(i->rate), format, Uint8(channels), freq);
  if (!d.convert) {
    Log::Warning("Clip not played: " + name + ": " + SDL_GetError());
    return nullptr;
  }
  stream->silence_.assign(std::size_t(kSilenceFrames) * std::size_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8), 0);
  stream->chunk_ = Mix_QuickLoad_RAW(stream->silence_.data(), Uint32(stream->silence_.size()));
  if (!stream->chunk_) return nullptr;
  stream->counted_ = stream->silence_.size() + kReadBytes;
  CountDecoded(std::ptrdiff_t(stream->counted_));
  return stream;
}

AudioStream::~AudioStream() {
  if (chunk_) Mix_FreeChunk(chunk_);  // the buffer is ours: only the chunk itself is freed
  CountDecoded(-std::ptrdiff_t(counted_));
}

bool AudioStream::Play(int channel, double from, bool loop) {
  loop_  = loop;
  ended_ = false;
  Seek(from);
  // The channel is halted, so nothing mixes it between these two calls.
  if (!Mix_RegisterEffect(channel, &AudioStream::Fill, nullptr, this)) return false;
  if (Mix_PlayChannel(channel, chunk_, -1) < 0) {
    Mix_UnregisterEffect(channel, &AudioStream::Fill);
    return false;
  }
  return true;
}

void AudioStream::Seek(double seconds) {
  Decoder&    d = *decoder_;
  ogg_int64_t at = std::llround(std::max(0.0, seconds) * double(d.rate));
  if (at >= d.frames) {
    if (!loop_ || d.frames == 0) {
      ended_ = true;
      return;
    }
    at %= d.frames;
  }
  ov_pcm_seek(&d.file, at);
  SDL_AudioStreamClear(d.convert);
}

void AudioStream::Fill(int, void* stream, int len, void* self) {
  auto&    s      = *static_cast<AudioStream*>(self);
  Decoder& d      = *s.decoder_;
  auto*    out    = static_cast<Uint8*>(stream);
  int      filled = 0;
  bool     wrapped = false;  // once a call: an empty file must not spin
  char     buffer[kReadBytes];
  while (filled < len) {
    int got = SDL_AudioStreamGet(d.convert, out + filled, len - filled);
    if (got > 0) {
      filled += got;
      continue;
    }
    if (got < 0 || s.ended_) break;
    int  section = 0;
    long read    = ov_read(&d.file, buffer, kReadBytes, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (read > 0) {
      SDL_AudioStreamPut(d.convert, buffer, int(read));
      wrapped = false;
    } else if (read == OV_HOLE) {
      continue;  // a gap in the data: decoding goes on after it
    } else if (read == 0 && s.loop_ && !wrapped) {
      wrapped = true;
      ov_pcm_seek(&d.file, 0);
    } else {
      SDL_AudioStreamFlush(d.convert);  // the converter's last samples, then silence
      s.ended_ = true;
    }
  }
  if (filled < len) std::memset(out + filled, 0, std::size_t(len - filled));
}

}  // namespace engine::detail
