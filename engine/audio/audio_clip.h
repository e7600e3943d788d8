// A sound read from a WAV or OGG file, decoded into the audio device's format. Clips are
// shared (Resources caches them) and keep their length even when no device is open.
#pragma once
#include <memory>
#include <string>

namespace engine {

namespace detail { struct AudioAccess; }

class AudioClip {
 public:
  // Reads the file; null, with a warning naming it, when it cannot be read.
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
  std::string              path_;            // decoded again when a device opens later
  float                    length_ = 0;
  std::unique_ptr<Samples> samples_;
  bool                     decodeFailed_ = false;  // warned once; stays silent
};

}  // namespace engine
