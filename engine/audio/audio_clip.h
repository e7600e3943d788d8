// A sound read from a WAV or OGG file. Loading reads only its length; the sound is decoded into
// the device's format the first time it plays, and decoded clips are kept within a budget (the
// least recently played freed first, never one a channel holds). Long OGG clips (music) are
// never decoded whole: each source plays them from the file. Clips are shared (Resources caches
// them) and keep their length whether or not a device is open.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail { struct AudioAccess; }

class AudioClip {
 public:
  // Reads the file's length; null, with a warning naming it, when it cannot be read.
  static std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& name);

  ~AudioClip();
  AudioClip(const AudioClip&)            = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float              length() const { return length_; }  // seconds; 0 when it could not be told

 private:
  friend struct detail::AudioAccess;
  struct Samples;  // the decoded sound

  AudioClip(std::string name, std::string path);

  std::string              name_;
  std::string              path_;
  float                    length_   = 0;
  bool                     streamed_ = false;  // played from the file, never decoded whole
  std::unique_ptr<Samples> samples_;
  bool                     decodeFailed_ = false;  // warned once; stays silent
  int                      holders_      = 0;      // channels playing or pausing its samples
  std::uint64_t            lastPlayed_   = 0;      // for the budget: older ones go first
};

}  // namespace engine
