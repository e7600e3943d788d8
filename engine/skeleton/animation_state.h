// Plays a figure's animations on numbered tracks. Apply poses a skeleton from its setup pose,
// then each track in rising order writes what its animation keys: a higher track overrides a
// lower one for each bone property (translate, rotate, scale) and slot property (attachment,
// colour) it keys, and leaves the others alone.
//
// Listeners hear, through `events`:
//   Start     an animation begins on a track (at once for SetAnimation, when due for AddAnimation)
//   End       it leaves its track: replaced by another, or cleared
//   Complete  each time a pass ends (a looping animation: every loop; a single one: once)
//   Event     a named event key is crossed: once per pass, including a step that lands on it
// Events are handed out once the call that caused them has finished (Update: after every track
// has advanced), so a listener may set, queue or clear animations. An animation with no length
// completes once, even when it loops.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Skeleton;

struct SkeletonEvent {
  enum class Type { Start, End, Complete, Event };

  Type                 type;
  int                  track;
  const AnimationData* animation;        // never null
  const EventKey*      event = nullptr;  // the named event's key, for Type::Event
  int                  pass  = 0;        // Complete and Event: the pass it belongs to, from 0
};

class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);  // data must not be null
  AnimationState(const AnimationState& other);  // same tracks and times, no listeners
  AnimationState& operator=(const AnimationState& other);

  // Replaces the track's animation (and anything queued on it) at once. False and a warning
  // naming it for an unknown animation or a bad track; then nothing changes.
  bool SetAnimation(int track, std::string_view name, bool loop);
  // Queues after the track's last animation: it starts delay seconds after the end of that one
  // (a looping one: the end of the pass it is in when its turn comes; a negative delay starts
  // that much before). On an empty track it starts after delay. False as for SetAnimation.
  bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void ClearTrack(int track);  // End for its animation; the queue is dropped
  void ClearTracks();

  void Update(float deltaSeconds);      // advances every track by deltaSeconds * timeScale
  void Apply(Skeleton& skeleton) const;  // setup pose, then the tracks; call UpdateWorldTransform after

  float timeScale = 1;  // 0 holds the animations; below 0 counts as 0

  const AnimationData* current(int track) const;  // null for an empty track
  double               trackTime(int track) const;  // seconds since the track's animation started
  std::size_t          queued(int track) const;     // animations waiting on the track
  const SkeletonData&  data() const { return *data_; }

  Event<const SkeletonEvent&> events;

 private:
  struct Entry {
    const AnimationData* animation = nullptr;
    bool                 loop      = false;
    float                delay     = 0;
    double               wait      = 0;     // first of a queue: seconds until it starts
    double               time      = 0;     // seconds since it started
    bool                 fresh     = true;  // nothing crossed yet: keys at time 0 are still due
    bool                 active    = false;
  };
  struct Track {
    Entry              current;  // active == false: the track is empty
    std::vector<Entry> queue;
  };

  Track*               TrackFor(int track, const char* what);
  const AnimationData* Find(std::string_view name, const char* what) const;
  void                 Begin(int track, Entry entry);
  void                 Finish(int track);
  void                 ResolveWait(Track& track);
  void                 Advance(int track, Entry& entry, double to);
  void                 Emit(const SkeletonEvent& e);
  void                 Drain();
  class Batch;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track>                  tracks_;
  std::vector<SkeletonEvent>         pending_;  // kept between updates to spare allocations
  bool                                draining_ = false;
  bool                                batching_ = false;  // inside a call: events wait
  mutable bool                        warnedSkeleton_ = false;
};

}  // namespace engine
