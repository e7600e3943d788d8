#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// A frame-time sum of a clip's length lands within rounding of it; that counts as the end.
constexpr double kEndSlack = 1e-6;

// Sources that are playing or paused: the ones whose clocks Audio::Update advances. Never
// destroyed, like the clips' list.
std::vector<AudioSource*>& Active() {
  static auto* sources = new std::vector<AudioSource*>;
  return *sources;
}

void Track(AudioSource* s) {
  auto& a = Active();
  if (std::find(a.begin(), a.end(), s) == a.end()) a.push_back(s);
}

void Untrack(AudioSource* s) { std::erase(Active(), s); }

int MixerVolume(float volume) { return int(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume_(other.volume_) {}

AudioSource::~AudioSource() {
  ReleaseChannel();
  Untrack(this);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (channel_ >= 0) Mix_Volume(channel_, MixerVolume(volume_));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio source on " + gameObject().name() + " is not active; not played");
    return;
  }
  if (!clip) {
    Log::Warning("Audio source on " + gameObject().name() + " has no clip");
    return;
  }
  ReleaseChannel();
  playingClip_ = clip;
  time_        = 0;
  playing_     = true;
  paused_      = false;
  heldFrame_   = Time::frameCount();
  Track(this);
  StartChannel(0);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (channel_ >= 0) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_    = false;
  heldFrame_ = Time::frameCount();
  if (channel_ >= 0) Mix_Resume(channel_);
}

void AudioSource::Stop() {
  ReleaseChannel();
  Untrack(this);
  playingClip_.reset();
  playing_ = paused_ = false;
  time_    = 0;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::StartChannel(double from) {
  if (!playingClip_) return;
  if (!detail::AudioOpen()) {
    if (!detail::AudioOpening()) detail::WarnSilentOnce();
    return;  // the clock still runs: the game sees the clip play and end
  }
  Mix_Chunk* chunk = nullptr;
  if (detail::AudioAccess::Streamed(*playingClip_)) {
    stream_ = detail::AudioStream::Open(detail::AudioAccess::Path(*playingClip_), playingClip_->name());
    if (!stream_) return;
  } else if (!(chunk = detail::AudioAccess::Chunk(*playingClip_))) {
    return;
  }
  channel_ = detail::AcquireChannel();
  if (channel_ < 0) {
    stream_.reset();
    return;
  }
  Mix_Volume(channel_, MixerVolume(volume_));
  bool started = false;
  if (stream_) {
    channelLoops_ = loop;
    started       = stream_->Play(channel_, from, loop);
  } else {
    const detail::AudioFormat f      = detail::AudioDeviceFormat();
    const Uint32              offset = Uint32(std::llround(from * f.freq)) * Uint32(f.frameBytes());
    if (offset >= chunk->alen) {  // the clock is past the samples: nothing left of this pass
      detail::ReleaseChannel(channel_);
      channel_ = -1;
      return;
    }
    detail::AudioAccess::Hold(*playingClip_);
    // From a point on (the device opened after the clip started), the rest plays once and the
    // clock starts the next pass by hand.
    if (offset > 0) chunk = tail_ = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    channelLoops_ = loop && offset == 0;
    started       = chunk && Mix_PlayChannel(channel_, chunk, channelLoops_ ? -1 : 0) >= 0;
  }
  if (!started) {
    Log::Warning("Clip not played: " + playingClip_->name() + ": " + Mix_GetError());
    ReleaseChannel();
    return;
  }
  if (paused_) Mix_Pause(channel_);
}

void AudioSource::ReleaseChannel() {
  if (channel_ < 0) return;
  detail::ReleaseChannel(channel_);  // halts it: the stream's effect goes, the tail is unused
  channel_      = -1;
  channelLoops_ = false;
  stream_.reset();
  if (tail_) Mix_FreeChunk(tail_);  // only the chunk: the samples are the clip's
  tail_ = nullptr;
  if (playingClip_ && !detail::AudioAccess::Streamed(*playingClip_)) detail::AudioAccess::Unhold(*playingClip_);
}

void AudioSource::Advance(double seconds) {
  if (!playing_ || paused_ || heldFrame_ == Time::frameCount()) return;
  double length = playingClip_ ? playingClip_->length() : 0.0;
  time_ += seconds;
  if (time_ + kEndSlack < length) return;
  if (!loop || length <= kEndSlack) {
    Stop();  // halts the channel too
    return;
  }
  time_ = std::fmod(time_, length);
  if (time_ + kEndSlack >= length) time_ = 0;
  // The mixer was told to play once (looping switched on later, or a pass started part-way):
  // start the next pass by hand.
  if (!channelLoops_ && detail::AudioOpen()) {
    ReleaseChannel();
    StartChannel(0);  // within a frame of the clock; the mixer loops it from here
  }
}

namespace detail {

void AudioAccess::AdvanceAll(double seconds) {
  std::vector<AudioSource*> sources = Active();  // finishing ones leave the list
  for (AudioSource* s : sources) s->Advance(seconds);
}

void AudioAccess::StartAll() {
  for (AudioSource* s : Active())
    if (s->channel_ < 0) s->StartChannel(s->time_);
}

void AudioAccess::SilenceAll() {
  for (AudioSource* s : Active()) s->ReleaseChannel();
}

int AudioAccess::Channel(const AudioSource& source) { return source.channel_; }

}  // namespace detail
}  // namespace engine
