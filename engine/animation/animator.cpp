/*
 * Runs a state machine of clips, turning elapsed seconds into play-head movement and splitting the
 * step wherever a transition falls due. Names become indices in Resolve, which must run again
 * after a state or transition is appended. Handlers run in the middle of a step and may play
 * another state or switch the object off. So Enter raises generation_, and code that has called
 * handlers compares it with a saved value and checks Alive before going on. When Enter or MoveTo
 * returns false, the rest of the step must be dropped.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Guards against states that hand over to each other at the same instant forever.
constexpr int kMaxSwitchesPerFrame = 8;

const std::shared_ptr<const AnimationClip>& EmptyClip() {
  static const std::shared_ptr<const AnimationClip> clip = std::make_shared<const AnimationClip>("empty");
  return clip;
}

}  // namespace

// Building.

AnimatorState& Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
  // The clip is dereferenced here and in Enter, so null is swapped for one shared empty clip.
  if (!clip) clip = EmptyClip();
  if (AnimatorState* existing = FindState(name)) {
    WarnOnce("Animator on '" + gameObject().name() + "': state '" + name + "' added twice; the second replaces it");
    // The state keeps its index, so resolved transitions stay right and resolved_ needs no reset.
    existing->clip = std::move(clip);
    existing->loop = existing->clip->loop;
    return *existing;
  }
  const bool loop = clip->loop;
  states_.push_back({name, std::move(clip), 1, loop});
  resolved_ = false;
  return states_.back();
}

void Animator::SetDefaultState(const std::string& name) {
  if (!HasState(name)) WarnOnce("Animator on '" + gameObject().name() + "': no state '" + name + "' to start in");
  // Stored even when unknown: the name is looked up again at start, so a state added later still
  // counts. Failing that, the first state is used.
  defaultState_ = name;
}

AnimatorTransition& Animator::AddTransition(const std::string& from, const std::string& to) {
  AnimatorTransition t;
  t.from = from.empty() ? std::string("?") : from;  // an empty name would read as any state
  t.to   = to;
  transitions_.push_back(std::move(t));
  resolved_ = false;
  return transitions_.back();
}

AnimatorTransition& Animator::AddAnyStateTransition(const std::string& to) {
  AnimatorTransition t;
  t.to = to;
  transitions_.push_back(std::move(t));
  resolved_ = false;
  return transitions_.back();
}

AnimatorState* Animator::FindState(const std::string& name) {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &states_[i];
}

bool Animator::HasState(const std::string& name) const { return IndexOf(name) >= 0; }

int Animator::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// An unknown target leaves toIndex_ at -1, which NextDue skips. An unknown source leaves
// fromIndex_ at -1, which cannot equal current_ while a state is playing.
void Animator::Resolve() {
  fromIndex_.assign(transitions_.size(), -1);
  toIndex_.assign(transitions_.size(), -1);
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const AnimatorTransition& t = transitions_[i];
    toIndex_[i]                 = IndexOf(t.to);
    if (!t.from.empty()) fromIndex_[i] = IndexOf(t.from);
    if (toIndex_[i] < 0 || (!t.from.empty() && fromIndex_[i] < 0))
      WarnOnce("Animator on '" + gameObject().name() + "': transition " + (t.from.empty() ? "(any)" : t.from) +
               " -> " + t.to + " names a state it does not have; it never fires");
  }
  resolved_ = true;
}

void Animator::WarnOnce(const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  Log::Warning(text);
}

// Playing.

bool Animator::Alive() const { return isActiveAndEnabled() && !gameObject().destroyed(); }

// Needs a valid index. Everything is set before stateEntered runs, so a handler may call Play and
// nest a complete Enter; the outer call then sees a newer generation_ and returns false.
bool Animator::Enter(int state, double normalizedTime) {
  const AnimatorState& s = states_[state];
  current_               = state;
  finishReported_        = false;
  const unsigned mine    = ++generation_;
  const double   length  = std::max(0.0f, s.clip->length());
  // The normalized time becomes seconds here: 0.5 of a 2 second clip starts at 1.
  playback_.Begin(gameObject(), s.clip, s.loop, std::max(0.0, normalizedTime) * length);
  const std::string name = s.name;  // a handler may add states
  stateEntered.Invoke(name);
  return generation_ == mine && Alive();
}

void Animator::Play(const std::string& state, float normalizedTime) {
  int i = IndexOf(state);
  if (i < 0) {
    WarnOnce("Animator on '" + gameObject().name() + "': no state '" + state + "' to play");
    return;
  }
  needsReset_ = false;  // an explicit request outlives a switch-off
  Enter(i, normalizedTime);
  playback_.Sample();
}

// Receivers come first. If one of them enters a state, the listeners are skipped, as the event
// belongs to a state already left.
bool Animator::OnClipEvent(const AnimationEvent& e, unsigned generation) {
  bool handled = DeliverAnimationEvent(gameObject(), e);
  if (generation_ == generation && animationEvent.Count() > 0) {
    handled = true;
    animationEvent.Invoke(e);
  }
  if (!handled)
    WarnOnce("Animator on '" + gameObject().name() + "': event '" + e.name + "' of clip '" +
             playback_.clip()->name() + "' has no receiver");
  return generation_ == generation && Alive();
}

bool Animator::MoveTo(double position) {
  const unsigned mine = generation_;
  if (!playback_.AdvanceTo(position, [this, mine](const AnimationEvent& e) { return OnClipEvent(e, mine); }))
    return false;
  if (generation_ != mine || !Alive()) return false;
  playback_.Sample();
  // Sampling can write an active flag and so switch off this animator's own object, hence the
  // second check.
  if (generation_ != mine || !Alive()) return false;
  if (!finishReported_ && playback_.reachedEnd()) {
    // Set before the handlers run, so the end is reported once per entry; Enter clears it.
    finishReported_        = true;
    const std::string name = states_[current_].name;
    clipFinished.Invoke(name);
    if (generation_ != mine || !Alive()) return false;
  }
  return true;
}

// Sets at to the play-head second where the exit time is met, or returns false if that lies beyond
// to. Take a looping 2 second clip with exit time 0.75. From 3.0, n0 is 1.5 and pass is 1, so at
// is 1.75 * 2 = 3.5. From 3.6 the fraction is 0.8, already past, so it is due at once.
bool Animator::ExitPoint(float exitTime, double from, double to, double& at) const {
  const double length = playback_.length();
  if (length <= 0) {  // a clip of no length is always at its end
    at = from;
    return exitTime <= 1;
  }
  const double n0 = from / length;
  if (playback_.loop() && exitTime < 1) {
    const double pass = std::floor(n0);
    if (n0 - pass >= exitTime) {
      at = from;
      return true;
    }
    at = (pass + exitTime) * length;
    return at <= to;
  }
  // Here the exit time counts total passes: 2.5 on a looping 2 second clip is due at 5 seconds.
  if (n0 >= exitTime) {
    at = from;
    return true;
  }
  at = exitTime * length;
  return at <= to;
}

Animator::Due Animator::NextDue(double from, double to) const {
  Due best;
  for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
    for (std::size_t i = 0; i < toIndex_.size(); ++i) {
      const AnimatorTransition& t = transitions_[i];
      if (t.from.empty() != (pass == 0) || toIndex_[i] < 0) continue;
      // An any-state transition into the current state needs canTransitionToSelf; a named one must
      // start from the current state.
      if (t.from.empty() ? (toIndex_[i] == current_ && !t.canTransitionToSelf) : fromIndex_[i] != current_) continue;
      if (!t.ConditionsHold(parameters_)) continue;
      double at = from;
      if (t.hasExitTime && !ExitPoint(t.exitTime, from, to, at)) continue;
      // The strict comparison keeps the first candidate on a tie, which is what gives any-state
      // transitions and earlier additions their priority.
      if (best.transition < 0 || at < best.at) best = {static_cast<int>(i), at};
    }
  }
  return best;
}

void Animator::Advance(float seconds) {
  if (states_.empty() || !Alive()) return;
  if (!resolved_) Resolve();
  if (current_ < 0) {
    // An unknown default gives -1, which max turns into the first state.
    int start = defaultState_.empty() ? 0 : std::max(0, IndexOf(defaultState_));
    if (!Enter(start, 0)) return;
  }
  double remaining = std::max(0.0, double(seconds) * std::max(0.0f, speed));
  for (int hop = 0; hop <= kMaxSwitchesPerFrame; ++hop) {
    if (!resolved_) Resolve();  // a handler may have added states or transitions
    const double rate = std::max(0.0f, states_[current_].speed);
    const double from = playback_.position();
    const double to   = from + remaining * rate;
    // The last pass looks for no transition and just plays out the time left, so one call fires at
    // most kMaxSwitchesPerFrame transitions.
    const Due    due  = hop < kMaxSwitchesPerFrame ? NextDue(from, to) : Due{};
    if (due.transition < 0) {
      MoveTo(to);
      return;
    }
    if (due.at > from && !MoveTo(due.at)) return;
    // Converts play-head distance back to animator time: at rate 2, moving from 1.0 to 1.5 uses
    // 0.25 seconds. At rate 0 the head cannot move, so no time is used.
    if (rate > 0) remaining = std::max(0.0, remaining - (due.at - from) / rate);
    const AnimatorTransition& t = transitions_[due.transition];
    // Consumed before Enter, so a stateEntered handler can set the same trigger again without
    // losing it.
    t.ConsumeTriggers(parameters_);
    if (!Enter(toIndex_[due.transition], 0)) return;
  }
}

void Animator::Update() {
  Advance(FrameSeconds(updateMode));
}

void Animator::OnEnable() {
  // Without a pending reset nothing happens here; a new animator starts its default state in the
  // first Advance.
  if (!needsReset_) return;
  needsReset_ = false;
  parameters_.ResetAllTriggers();
  current_ = -1;
  playback_.Stop();
  if (states_.empty()) return;
  if (!resolved_) Resolve();
  int start = defaultState_.empty() ? 0 : std::max(0, IndexOf(defaultState_));
  if (Enter(start, 0)) playback_.Sample();
}

void Animator::OnDisable() {
  if (!keepStateOnDisable) needsReset_ = true;
}

// Queries.

const std::string& Animator::currentStateName() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kNone;
  return current_ >= 0 ? states_[current_].name : kNone;
}

float Animator::normalizedTime() const {
  return current_ >= 0 ? static_cast<float>(playback_.normalizedTime()) : 0;
}

float Animator::stateTime() const { return current_ >= 0 ? playback_.clipTime() : 0; }

bool Animator::finished() const { return current_ >= 0 && playback_.reachedEnd(); }

}  // namespace engine
