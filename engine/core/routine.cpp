/*
 * Keeps the list of started routines and resumes each one when its wait is met. Launch takes over
 * the coroutine frame, records an entry and runs it to its first wait; each co_await leaves a
 * RoutineWait in the promise, which ResumePass tests on later passes. Ending a routine only marks
 * its entry, and Sweep later destroys the frame, so a routine can stop itself while it is running.
 * All of this works on one global list without locking.
 */
#include "engine/core/routine.h"

#include <exception>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Timed waits compare accumulated doubles; allow for rounding of the fixed steps.
constexpr double kTimeEpsilon = 1e-6;

struct Entry {
  std::uint64_t     id;
  Handle<Component> owner;
  Routine::Handle_t h;
  std::uint64_t     parent;  // 0 for a top-level routine
  bool              ended = false;
};

struct State {
  std::vector<Entry> entries;
  // Incremented before use, so ids start at 1 and 0 can mean none. Clear leaves it alone, so an
  // old handle never matches a newer routine.
  std::uint64_t      lastId = 0;
};
State gState;

Entry* FindEntry(std::uint64_t id) {
  for (auto& e : gState.entries)
    if (e.id == id && !e.ended) return &e;
  return nullptr;
}

bool OwnerAlive(const Entry& e) {
  Component* c = e.owner.Get();
  return c && !c->gameObject().destroyed() && c->gameObject().activeInHierarchy();
}

void EndEntry(std::uint64_t id);

// Resumes one routine; when it finishes, a parent waiting for it resumes straight away.
void ResumeEntry(std::uint64_t id) {
  Entry* e = FindEntry(id);
  if (!e) return;
  Routine::Handle_t h = e->h;
  // Clears the old wait first, so a child that finishes during this resume doesn't find its parent
  // apparently waiting and resume it a second time.
  h.promise().wait = {};
  h.resume();
  if (h.promise().done) {
    e = FindEntry(id);  // the vector may have grown while it ran
    // Read before EndEntry. If the routine was stopped while it ran, e is null and the parent is
    // left for Ready to pick up in a later pass.
    std::uint64_t parent = e ? e->parent : 0;
    EndEntry(id);
    if (parent) {
      Entry* p = FindEntry(parent);
      if (p && p->h.promise().wait.kind == WaitKind::Child && p->h.promise().wait.child == id &&
          OwnerAlive(*p))
        ResumeEntry(parent);
    }
  }
}

void EndEntry(std::uint64_t id) {
  for (auto& e : gState.entries) {
    if (e.id == id && !e.ended) {
      e.ended = true;
      // Children die with their parent.
      for (auto& c : gState.entries)
        if (c.parent == id && !c.ended) EndEntry(c.id);
      return;
    }
  }
}

void Sweep() {
  std::erase_if(gState.entries, [](Entry& e) {
    if (!e.ended) return false;
    e.h.destroy();
    return true;
  });
}

bool Ready(const RoutineWait& w, bool endOfFrame) {
  std::uint64_t frame = Time::frameCount();
  switch (w.kind) {
    case WaitKind::EndOfFrame: return endOfFrame;
    case WaitKind::None:
    case WaitKind::NextFrame: return !endOfFrame && frame > w.frame;
    // The frame test makes even Seconds(0) wait for a later frame. A 0.5 second wait begun at 2.0
    // has until 2.5 and is already met at 2.4999995.
    case WaitKind::GameTime: return !endOfFrame && frame > w.frame && Time::time() + kTimeEpsilon >= w.until;
    case WaitKind::RealTime:
      return !endOfFrame && frame > w.frame && Time::unscaledTime() + kTimeEpsilon >= w.until;
    case WaitKind::Condition: return !endOfFrame && frame > w.frame && w.condition && w.condition();
    case WaitKind::Child: return !endOfFrame && FindEntry(w.child) == nullptr;  // child stopped early
  }
  return false;
}

void ResumePass(bool endOfFrame) {
  // Routines started during the pass are appended beyond count, so they first get checked in the
  // next pass.
  const std::size_t count = gState.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = gState.entries[i];
    if (e.ended) continue;
    // A routine whose owner is gone or inactive is ended, not paused; switching the object back on
    // later doesn't bring it back.
    if (!OwnerAlive(e)) {
      EndEntry(e.id);
      continue;
    }
    if (Ready(e.h.promise().wait, endOfFrame)) ResumeEntry(e.id);
  }
  Sweep();
}

std::uint64_t Launch(Component& owner, Routine routine, std::uint64_t parent) {
  Routine::Handle_t h = routine.Release();
  if (!h) return 0;
  std::uint64_t id = ++gState.lastId;
  // The entry must exist before the first resume, because a co_await on a child looks its parent
  // up in this list.
  gState.entries.push_back({id, Handle<Component>(&owner), h, parent});
  ResumeEntry(id);
  // Returns 0 when the routine finished without suspending, which tells an awaiting parent to
  // carry on at once.
  return FindEntry(id) ? id : 0;
}

}  // namespace

// The exception stops here. The coroutine then reaches its final suspend and counts as done, so a
// waiting parent still resumes.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Warning(std::string("Routine ended by an exception: ") + ex.what());
  } catch (...) {
    Log::Warning("Routine ended by an unknown exception");
  }
}

void WaitAwaiter::await_suspend(Routine::Handle_t h) noexcept {
  wait.frame         = Time::frameCount();
  h.promise().wait   = std::move(wait);
}

namespace {
WaitAwaiter Make(WaitKind kind, double until = 0, std::function<bool()> condition = {}) {
  RoutineWait w;
  w.kind      = kind;
  w.until     = until;
  w.condition = std::move(condition);
  return {std::move(w)};
}
}  // namespace

WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
WaitAwaiter EndOfFrame() { return Make(WaitKind::EndOfFrame); }
// The target time is fixed when Seconds is called, not when the result is awaited.
WaitAwaiter Seconds(double s) { return Make(WaitKind::GameTime, Time::time() + s); }
WaitAwaiter RealSeconds(double s) { return Make(WaitKind::RealTime, Time::unscaledTime() + s); }
WaitAwaiter Until(std::function<bool()> condition) { return Make(WaitKind::Condition, 0, std::move(condition)); }

RoutineHandle Routines::Start(Component& owner, Routine routine) {
  if (owner.gameObject().destroyed() || !owner.gameObject().activeInHierarchy()) {
    Log::Warning("Routine not started: object " + owner.gameObject().name() + " is inactive");
    return {};
  }
  std::uint64_t id = Launch(owner, std::move(routine), 0);
  return {id};
}

std::uint64_t Routines::StartChild(Routine::Handle_t parent, Routine child) {
  for (auto& e : gState.entries) {
    // Finds the parent by its coroutine handle, since the awaiter has no id to go by.
    if (e.h == parent && !e.ended) {
      Component* owner = e.owner.Get();
      if (!owner) return 0;
      return Launch(*owner, std::move(child), e.id);
    }
  }
  return 0;
}

void Routines::Stop(RoutineHandle handle) {
  if (handle.id) EndEntry(handle.id);
}

void Routines::StopAll(const Component& owner) {
  for (auto& e : gState.entries)
    if (!e.ended && e.owner.id() == owner.id()) EndEntry(e.id);
}

bool Routines::IsRunning(RoutineHandle handle) { return FindEntry(handle.id) != nullptr; }

std::size_t Routines::Count() {
  std::size_t n = 0;
  // Child routines count too; ended entries awaiting Sweep don't.
  for (auto& e : gState.entries) n += !e.ended;
  return n;
}

void Routines::ResumeFrame() { ResumePass(false); }
void Routines::ResumeEndOfFrame() { ResumePass(true); }

void Routines::Clear() {
  // Call this with no routine running, as Sweep destroys every frame immediately.
  for (auto& e : gState.entries) e.ended = true;
  Sweep();
}

}  // namespace engine
