// A long OGG clip played from its file on one mixer channel. The channel plays a silent looping
// chunk and a channel effect writes the decoded sound over it, a mix's worth at a time; SDL_mixer
// applies the channel's volume after its effects and skips paused channels, so volume, pause and
// halt act on it as on a whole decoded chunk. Internal to the engine.
#pragma once
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine::detail {

class AudioStream {
 public:
  // The decoder on the file, converting to the device's format; null, logged, when unreadable.
  static std::unique_ptr<AudioStream> Open(const std::string& path, const std::string& name);
  ~AudioStream();  // the channel must have been halted (Mix_HaltChannel removes the effect)
  AudioStream(const AudioStream&)            = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Starts on the channel from the given second; looped streams wrap to the start themselves.
  bool Play(int channel, double from, bool loop);

 private:
  struct Decoder;
  AudioStream() = default;
  static void Fill(int channel, void* stream, int len, void* self);  // the mixer's thread
  void        Seek(double seconds);

  std::unique_ptr<Decoder> decoder_;
  std::vector<unsigned char> silence_;
  Mix_Chunk*                 chunk_   = nullptr;
  bool                       loop_    = false;
  bool                       ended_   = false;
  std::size_t                counted_ = 0;  // bytes reported to the decoded count
};

}  // namespace engine::detail
