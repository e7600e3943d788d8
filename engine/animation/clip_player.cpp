/*
 * Drives one ClipPlayback per component and turns its events and end into calls to receivers,
 * listeners and callbacks. Any of those may play, stop or disable this player, so Advance
 * remembers plays_ and gives up once it differs.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(other), updateMode(other.updateMode), speed(other.speed) {}

ClipPlayer* ClipPlayer::PlayOn(GameObject& object, std::shared_ptr<const AnimationClip> clip,
                               std::function<void()> onFinished) {
  ClipPlayer* player = object.GetComponent<ClipPlayer>();
  if (!player) player = object.AddComponent<ClipPlayer>();
  player->Play(std::move(clip), std::move(onFinished));
  return player;
}

void ClipPlayer::Play(std::shared_ptr<const AnimationClip> clip, std::function<void()> onFinished) {
  ++plays_;
  if (!clip) {
    Log::Warning("ClipPlayer on '" + gameObject().name() + "': no clip to play");
    Stop();
    return;
  }
  onFinished_ = std::move(onFinished);
  playback_.Begin(gameObject(), std::move(clip), false, 0);
  // Writes the pose without moving the play-head, so events at 0 wait for the first Advance.
  playback_.Sample();
}

void ClipPlayer::Stop() {
  ++plays_;
  onFinished_ = nullptr;
  playback_.Stop();
}

bool ClipPlayer::Alive() const { return isActiveAndEnabled() && !gameObject().destroyed(); }

void ClipPlayer::Advance(float seconds) {
  if (!playing() || !Alive()) return;
  const unsigned mine = plays_;
  auto sink = [this, mine](const AnimationEvent& e) {
    bool handled = DeliverAnimationEvent(gameObject(), e);
    // If a receiver already replaced or stopped the clip, listeners don't hear the old event.
    if (plays_ == mine && animationEvent.Count() > 0) {
      handled = true;
      animationEvent.Invoke(e);
    }
    if (!handled && std::find(unheard_.begin(), unheard_.end(), e.name) == unheard_.end()) {
      unheard_.push_back(e.name);
      Log::Warning("ClipPlayer on '" + gameObject().name() + "': event '" + e.name + "' has no receiver");
    }
    return plays_ == mine && Alive();
  };
  // Negative speed or seconds count as zero: the clip pauses and never runs backwards.
  const double to = playback_.position() + std::max(0.0, double(seconds) * std::max(0.0f, speed));
  if (!playback_.AdvanceTo(to, sink) || plays_ != mine || !Alive()) return;
  playback_.Sample();
  if (plays_ != mine || !Alive() || !playback_.reachedEnd()) return;

  // Moved to a local so a callback that calls Play can install a new onFinished_ while the old one
  // is still running.
  auto done = std::move(onFinished_);
  onFinished_ = nullptr;
  playback_.Stop();  // before the reports, so they may start another clip
  if (done) done();
  finished.Invoke();
}

void ClipPlayer::Update() { Advance(FrameSeconds(updateMode)); }

}  // namespace engine
