/*
 * Update moves time along the tracks, and Apply turns the times reached into a pose. Each track
 * holds the entry now playing and a queue, of which only the front has a wait worked out;
 * ResolveWait does that when an entry is queued at the front or the one before it begins. Events
 * raised on the way collect in pending_, and Drain hands them to listeners when the outermost
 * Batch closes, after the tracks have been changed.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"

namespace engine {
namespace {

// A huge step over a short loop stops counting passes here rather than stalling the frame.
constexpr int kMaxPassesPerUpdate = 1000;

// Index of the last key at or before t; -1 before the first.
template <typename Key>
int KeyIndex(const std::vector<Key>& keys, float t) {
  // Keys must be sorted by time. Of several keys at the same time the last wins: for times 0, 1,
  // 1, 2 and t = 1 this gives index 2.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  return int(it - keys.begin()) - 1;
}

template <typename Key>
float Progress(const Key& from, const Key& to, float t) {
  float span = to.time - from.time;
  // Two keys at the same time would divide by zero; the later one counts as reached.
  return span > 0 ? from.curve.Apply((t - from.time) / span) : 1.0f;
}

// False before the first key: the timeline writes nothing then.
bool Sample(const std::vector<BoneKey>& keys, float t, Vec2& out) {
  int i = KeyIndex(keys, t);
  if (i < 0) return false;
  const BoneKey& a = keys[i];
  // Past the last key there is nothing to move towards, so its value is held.
  if (std::size_t(i) + 1 == keys.size()) {
    out = {a.x, a.y};
    return true;
  }
  const BoneKey& b = keys[i + 1];
  float          p = Progress(a, b, t);
  out              = {Lerp(a.x, b.x, p), Lerp(a.y, b.y, p)};
  return true;
}

bool Sample(const std::vector<ColorKey>& keys, float t, Color& out) {
  int i = KeyIndex(keys, t);
  if (i < 0) return false;
  if (std::size_t(i) + 1 == keys.size()) {
    out = keys[i].color;
    return true;
  }
  out = Color::Lerp(keys[i].color, keys[i + 1].color, Progress(keys[i], keys[i + 1], t));
  return true;
}

// Bone keys are relative to the setup pose: translation and rotation are added to it, scale
// multiplies it. Slot keys replace the value outright, and attachments switch at their key without
// blending. A timeline whose first key is still ahead leaves what the setup pose or a lower track
// wrote.
void ApplyAnimation(const AnimationData& anim, float t, const SkeletonData& data, Skeleton& skeleton) {
  std::vector<Skeleton::Bone>& bones = skeleton.bones();
  for (const BoneTimeline& line : anim.bones) {
    Vec2 v;
    if (!Sample(line.keys, t, v)) continue;
    const BoneData& setup = data.bones()[line.bone];
    Skeleton::Bone& bone  = bones[line.bone];
    switch (line.property) {
      case BoneProperty::Translate: bone.x = setup.x + v.x, bone.y = setup.y + v.y; break;
      // A rotation key uses only x. Its angles are interpolated as plain numbers, so going from
      // 350 to 10 passes through 180.
      case BoneProperty::Rotate: bone.rotation = setup.rotation + v.x; break;
      case BoneProperty::Scale: bone.scaleX = setup.scaleX * v.x, bone.scaleY = setup.scaleY * v.y; break;
    }
  }
  for (const AttachmentTimeline& line : anim.attachments) {
    int i = KeyIndex(line.keys, t);
    if (i >= 0) skeleton.slots()[line.slot].attachment = line.keys[i].attachment;
  }
  for (const ColorTimeline& line : anim.colors) {
    Color c;
    if (Sample(line.keys, t, c)) skeleton.slots()[line.slot].color = c;
  }
}

// Time inside the animation for an entry that has run `time` seconds.
float AnimationTime(const AnimationData& anim, bool loop, double time) {
  double d = anim.duration;
  if (d <= 0) return 0;
  // With a duration of 2, time 5 gives 1 when looping and 2 when not: a single animation stays on
  // its last pose.
  return float(loop ? std::fmod(time, d) : std::min(time, d));
}

}  // namespace

// Holds events back while a call changes the tracks; the outermost hands them out.
class AnimationState::Batch {
 public:
  // outer_ reads the flag before the body sets it, so a nested Batch, such as ClearTrack's inside
  // ClearTracks, leaves the handing out to the first.
  explicit Batch(AnimationState& s) : s_(s), outer_(!s.batching_) { s_.batching_ = true; }
  ~Batch() {
    if (!outer_) return;
    // Lowered before draining, so that a call made by a listener opens an outermost Batch of its
    // own.
    s_.batching_ = false;
    s_.Drain();
  }
  Batch(const Batch&)            = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  AnimationState& s_;
  bool            outer_;
};

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  pending_.reserve(16);
}

// The entries hold raw pointers to animations found in data_, so tracks and data are copied
// together. Pending events and the batching flags belong to the source's own calls and stay
// behind.
AnimationState::AnimationState(const AnimationState& other)
    : timeScale(other.timeScale), data_(other.data_), tracks_(other.tracks_) {
  pending_.reserve(16);
}

AnimationState& AnimationState::operator=(const AnimationState& other) {
  if (this == &other) return *this;
  timeScale = other.timeScale;
  data_     = other.data_;
  tracks_   = other.tracks_;
  return *this;
}

AnimationState::Track* AnimationState::TrackFor(int track, const char* what) {
  if (track < 0 || track >= kMaxTracks) {
    Log::Warning(std::string("AnimationState::") + what + ": no track " + std::to_string(track) + " (0 to " +
                 std::to_string(kMaxTracks - 1) + ") on " + data_->source());
    return nullptr;
  }
  // Tracks come into being on first use: asking for track 3 of an empty state makes four. Growing
  // may move them, so earlier Track pointers do not survive this call.
  if (std::size_t(track) >= tracks_.size()) tracks_.resize(track + 1);
  return &tracks_[track];
}

const AnimationData* AnimationState::Find(std::string_view name, const char* what) const {
  const AnimationData* anim = data_->FindAnimation(name);
  if (!anim)
    Log::Warning(std::string("AnimationState::") + what + ": no animation '" + std::string(name) + "' in " +
                 data_->source());
  return anim;
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  // The name is looked up before TrackFor, so an unknown one does not even grow the track list.
  const AnimationData* anim = Find(name, "SetAnimation");
  if (!anim) return false;
  Track* t = TrackFor(track, "SetAnimation");
  if (!t) return false;
  Batch batch(*this);
  // The queue goes first, so that Begin finds nothing waiting to work out a wait for.
  t->queue.clear();
  Finish(track);
  Entry e;
  e.animation = anim;
  e.loop      = loop;
  Begin(track, e);
  return true;
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const AnimationData* anim = Find(name, "AddAnimation");
  if (!anim) return false;
  Track* t = TrackFor(track, "AddAnimation");
  if (!t) return false;
  // An infinite delay would never run out and would block everything queued behind it.
  if (!std::isfinite(delay)) {
    Log::Warning("AnimationState::AddAnimation: delay of '" + std::string(name) + "' is not a number; 0 is used");
    delay = 0;
  }
  Entry e;
  e.animation = anim;
  e.loop      = loop;
  e.delay     = delay;
  t->queue.push_back(e);
  // Later entries get their wait when they reach the front, because it depends on the entry that
  // plays before them.
  if (t->queue.size() == 1) ResolveWait(*t);
  return true;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || std::size_t(track) >= tracks_.size()) return;
  Batch batch(*this);
  tracks_[track].queue.clear();
  Finish(track);
}

void AnimationState::ClearTracks() {
  Batch batch(*this);
  for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

// Takes the entry by value and resets its clock. The caller must have finished the old entry
// first, or its End is never sent.
void AnimationState::Begin(int track, Entry entry) {
  Track& t      = tracks_[track];
  entry.active  = true;
  entry.time    = 0;
  entry.wait    = 0;
  entry.fresh   = true;
  t.current     = entry;
  Emit({SkeletonEvent::Type::Start, track, entry.animation});
  ResolveWait(t);
}

void AnimationState::Finish(int track) {
  Entry& e = tracks_[track].current;
  if (!e.active) return;
  e.active = false;
  Emit({SkeletonEvent::Type::End, track, e.animation});
}

// The first queued entry waits for the end of the current pass, then its delay.
void AnimationState::ResolveWait(Track& t) {
  if (t.queue.empty()) return;
  double toEnd = 0;
  if (t.current.active) {
    const Entry& c = t.current;
    double       d = c.animation->duration;
    if (d > 0 && c.loop) toEnd = (std::floor(c.time / d) + 1) * d - c.time;
    else if (d > 0) toEnd = std::max(0.0, d - c.time);
  }
  Entry& next = t.queue.front();
  next.wait   = std::max(0.0, toEnd + next.delay);
}

void AnimationState::Update(float deltaSeconds) {
  // A negative or NaN delta counts as 0. A zero step still starts entries whose wait is 0 and
  // fires the keys at time 0 of a fresh one.
  double step = deltaSeconds > 0 ? double(deltaSeconds) * std::max(0.0f, timeScale) : 0.0;
  Batch  batch(*this);
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    Track& t    = tracks_[i];
    double left = step;
    // One step may pass through several entries. With 1 second left of a single animation and a
    // step of 1.5, the old entry advances by 1 and completes, then the next begins and gets the
    // remaining 0.5. Begin sets the wait of the new front, which the loop tests again.
    while (!t.queue.empty() && t.queue.front().wait <= left) {
      // Copied out, since the erase destroys the queued entry.
      Entry  next = t.queue.front();
      double wait = next.wait;
      t.queue.erase(t.queue.begin());
      if (t.current.active) Advance(int(i), t.current, t.current.time + wait);
      left -= wait;
      Finish(int(i));
      Begin(int(i), next);
    }
    if (!t.queue.empty()) t.queue.front().wait -= left;
    if (t.current.active) Advance(int(i), t.current, t.current.time + left);
  }
}

// Fires what lies in (from, to] of the entry's own time, and [from, to] for its first step.
void AnimationState::Advance(int track, Entry& e, double to) {
  const AnimationData& anim      = *e.animation;
  double               from      = e.time;
  bool                 inclusive = e.fresh;
  e.fresh                        = false;
  e.time                         = to;
  // Leaving out from keeps a key that the last step landed on from firing twice; a fresh entry has
  // had no such step, so its start counts.
  auto crossed = [&](double t) { return (t > from || (inclusive && t >= from)) && t <= to; };

  double d = anim.duration;
  if (!e.loop || d <= 0) {
    for (const EventKey& k : anim.events)
      if (crossed(k.time)) Emit({SkeletonEvent::Type::Event, track, &anim, &k, 0});
    if (crossed(d)) Emit({SkeletonEvent::Type::Complete, track, &anim, nullptr, 0});
    return;
  }
  // For a duration of 2 and a step from 1.5 to 4.5, passes 0, 1 and 2 are visited: Complete fires
  // at 2 and 4, and pass 2 gives only keys up to 0.5. A key at time 0 fires after the Complete of
  // the pass before.
  double pass = std::floor(from / d);
  for (int n = 0; pass * d <= to && n < kMaxPassesPerUpdate; ++n, ++pass) {
    double start = pass * d;
    for (const EventKey& k : anim.events)
      if (crossed(start + k.time)) Emit({SkeletonEvent::Type::Event, track, &anim, &k, int(pass)});
    if (crossed(start + d)) Emit({SkeletonEvent::Type::Complete, track, &anim, nullptr, int(pass)});
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Timelines address bones and slots by index, so the skeleton must share this very data object;
  // an equal copy is refused too.
  if (&skeleton.data() != data_.get()) {
    if (!warnedSkeleton_)
      Log::Warning("AnimationState::Apply: the skeleton is of " + skeleton.data().source() + ", not of " +
                   data_->source() + "; not posed");
    warnedSkeleton_ = true;
    return;
  }
  skeleton.SetToSetupPose();
  for (const Track& t : tracks_)
    if (t.current.active)
      ApplyAnimation(*t.current.animation, AnimationTime(*t.current.animation, t.current.loop, t.current.time),
                     *data_, skeleton);
}

const AnimationData* AnimationState::current(int track) const {
  if (track < 0 || std::size_t(track) >= tracks_.size() || !tracks_[track].current.active) return nullptr;
  return tracks_[track].current.animation;
}

// Runs on across loops and past the end of a single animation, which stays current until replaced
// or cleared.
double AnimationState::trackTime(int track) const {
  return current(track) ? tracks_[track].current.time : 0.0;
}

std::size_t AnimationState::queued(int track) const {
  return track < 0 || std::size_t(track) >= tracks_.size() ? 0 : tracks_[track].queue.size();
}

void AnimationState::Emit(const SkeletonEvent& e) {
  pending_.push_back(e);
  if (!batching_) Drain();
}

void AnimationState::Drain() {
  if (draining_) return;  // the running drain reaches events added by its listeners
  draining_ = true;
  // The size is read again each round, so events added by listeners are handed out in this same
  // loop, after those already waiting.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    SkeletonEvent e = pending_[i];  // a listener may add more, moving the vector
    events.Invoke(e);
  }
  pending_.clear();
  draining_ = false;
}

}  // namespace engine
