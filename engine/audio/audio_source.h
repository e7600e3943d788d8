// Plays a clip on its object. Playback time follows the engine's real clock, so a clip ends
// after its length in frame time (headless runs included); a paused source does not advance.
// Disabling or destroying the source stops it.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;
namespace detail {
struct AudioAccess;
class AudioStream;
}  // namespace detail

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  std::shared_ptr<AudioClip> clip;
  bool                       loop = false;  // wraps to the start at the end

  AudioSource();
  AudioSource(const AudioSource& other);  // copies the settings, never the playback
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() override;

  float volume() const { return volume_; }
  void  SetVolume(float volume);  // 0..1, heard at once

  void  Play();     // the clip from its start
  void  Pause();    // keeps the position
  void  UnPause();  // resumes a paused source
  void  Stop();     // back to the start, silent
  bool  isPlaying() const { return playing_ && !paused_; }
  bool  isPaused() const { return playing_ && paused_; }
  float time() const { return float(time_); }  // seconds into the clip

 protected:
  void OnDisable() override;

 private:
  friend struct detail::AudioAccess;

  void StartChannel(double from);  // seconds into the clip: a device that opened late joins the clock
  void ReleaseChannel();
  void Advance(double seconds);

  float                      volume_ = 1.0f;
  // Playback, never copied.
  std::shared_ptr<AudioClip> playingClip_;
  double                     time_         = 0;
  int                        channel_      = -1;     // mixer channel held while playing or paused
  Mix_Chunk*                 tail_         = nullptr;  // the clip's samples from a time on, when started there
  std::unique_ptr<detail::AudioStream> stream_;        // a long clip, played from its file
  bool                       playing_      = false;  // playing or paused
  bool                       paused_       = false;
  bool                       channelLoops_ = false;  // the mixer repeats the chunk itself
  std::uint64_t              heldFrame_    = 0;      // started or resumed during this frame: no advance yet
};

}  // namespace engine
