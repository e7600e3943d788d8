// The play-head of one clip on one object, shared by Animator and ClipPlayer.
//
// The position is in seconds and does not wrap: pass k of a looping clip of length L covers
// k*L .. (k+1)*L. An event at time e fires when a move crosses k*L + e, so each event fires
// once a pass: a move covers (from, to], and the first move after Begin also covers its
// start point. An event at 0 and one at L both fire at a loop point, the end of the pass
// first. A once clip holds its last pose while its position runs on past the end.
#pragma once
#include <functional>
#include <memory>

#include "engine/animation/clip_binding.h"

namespace engine {

class AnimationClip;
struct AnimationEvent;
class GameObject;

class ClipPlayback {
 public:
  // Called for each crossed event; returning false stops the move at once (the player changed).
  using EventSink = std::function<bool(const AnimationEvent&)>;

  // Starts clip on root at startSeconds (unwrapped); binds its tracks.
  void Begin(GameObject& root, std::shared_ptr<const AnimationClip> clip, bool loop, double startSeconds);
  void Stop();  // forgets the clip; the pose stays as last written

  // Moves the play-head forward to position, firing crossed events in order. False when the
  // sink stopped it; the play-head then stays where it was.
  bool AdvanceTo(double position, const EventSink& sink);
  // Writes the pose at the play-head if it changed since the last write or Begin.
  void Sample();

  bool   playing() const { return clip_ != nullptr; }
  bool   loop() const { return loop_; }
  bool   fresh() const { return fresh_; }  // not moved since Begin
  double position() const { return position_; }
  double length() const { return length_; }
  float  clipTime() const;          // seconds into the clip: wrapped, or held at the end
  double normalizedTime() const;    // position / length; 1 for a clip of no length
  bool   reachedEnd() const;        // a once clip at or past its end
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }

 private:
  bool FireOnce(double from, double to, bool includeFrom, const EventSink& sink) const;
  bool FireLooping(double from, double to, bool includeFrom, const EventSink& sink) const;

  std::shared_ptr<const AnimationClip> clip_;
  ClipBinding                          binding_;
  double                               length_      = 0;
  double                               position_    = 0;
  float                                lastSampled_ = 0;
  bool                                 loop_        = false;
  bool                                 fresh_       = true;
  bool                                 poseDirty_   = true;
};

}  // namespace engine
