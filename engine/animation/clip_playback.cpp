/*
 * Moves a play-head along a clip, reports the events it passes and writes the pose. Begin binds
 * the clip, AdvanceTo fires events and then commits the new position, and Sample writes the pose
 * for that position, so a caller advances first and samples after. Sinks and hooks may call back
 * into Begin or Stop, so state is settled before control leaves.
 */
#include "engine/animation/clip_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// A frame that spans more passes than this (a tiny clip, a huge step) fires only the last ones.
constexpr long long kMaxPassesPerMove = 64;

bool Crossed(double at, double from, double to, bool includeFrom) {
  return (includeFrom ? at >= from : at > from) && at <= to;
}

}  // namespace

void ClipPlayback::Begin(GameObject& root, std::shared_ptr<const AnimationClip> clip, bool loop,
                         double startSeconds) {
  clip_      = std::move(clip);
  length_    = clip_ ? std::max(0.0f, clip_->length()) : 0;
  // A clip of no length is never looped, which keeps fmod and the divisions in FireLooping away
  // from zero.
  loop_      = loop && length_ > 0;
  position_  = std::max(0.0, startSeconds);
  fresh_     = true;
  poseDirty_ = true;
  if (clip_) binding_.Bind(root, *clip_);
  else binding_.Clear();
}

void ClipPlayback::Stop() {
  clip_.reset();
  binding_.Clear();
  position_ = 0;
  fresh_    = true;
}

float ClipPlayback::clipTime() const {
  // At position 5 with length 2 a loop gives 1, a once clip 2.
  if (loop_) return static_cast<float>(std::fmod(position_, length_));
  return static_cast<float>(std::min(position_, length_));
}

double ClipPlayback::normalizedTime() const { return length_ > 0 ? position_ / length_ : 1.0; }

bool ClipPlayback::reachedEnd() const { return clip_ && !loop_ && position_ >= length_; }

bool ClipPlayback::FireOnce(double from, double to, bool includeFrom, const EventSink& sink) const {
  auto clip = clip_;  // a sink may start another clip; this one lives until the loop ends
  to        = std::min(to, length_);
  for (const AnimationEvent& e : clip->events()) {
    // An event placed beyond the length fires at the end. The break below relies on events sorted
    // by time.
    double at = std::min<double>(e.time, length_);
    if (at > to) break;
    if (Crossed(at, from, to, includeFrom) && !sink(e)) return false;
  }
  return true;
}

bool ClipPlayback::FireLooping(double from, double to, bool includeFrom, const EventSink& sink) const {
  auto      clip  = clip_;
  long long first = static_cast<long long>(std::floor(from / length_));
  long long last  = static_cast<long long>(std::floor(to / length_));
  // With last at 99, first becomes at least 36: 64 passes.
  first           = std::max(first, last - kMaxPassesPerMove + 1);
  for (long long pass = first; pass <= last; ++pass) {
    const double start = static_cast<double>(pass) * length_;
    for (const AnimationEvent& e : clip->events()) {
      double at = start + std::min<double>(e.time, length_);
      if (at > to) break;
      if (Crossed(at, from, to, includeFrom) && !sink(e)) return false;
    }
  }
  return true;
}

bool ClipPlayback::AdvanceTo(double position, const EventSink& sink) {
  if (!clip_) return true;
  position = std::max(position, position_);
  if (!clip_->events().empty() && sink) {
    bool done = loop_ ? FireLooping(position_, position, fresh_, sink) : FireOnce(position_, position, fresh_, sink);
    // Returns without touching position_, which may already belong to a clip the sink began.
    if (!done) return false;
  }
  position_ = position;
  fresh_    = false;
  return true;
}

void ClipPlayback::Sample() {
  if (!clip_) return;
  float t = clipTime();
  if (!poseDirty_ && t == lastSampled_) return;
  // Cleared before Apply, so a Begin from a hook can set it again.
  poseDirty_   = false;
  lastSampled_ = t;
  binding_.Apply(*clip_, t);  // last: a hook it sets off may start another clip here
}

}  // namespace engine
