// Routines: C++20 coroutines started on a component and resumed by the frame loop.
//
//   engine::Routine Blink(Handle<SpriteRenderer> r) {
//     for (;;) { r->SetEnabled(!r->enabled()); co_await engine::Seconds(0.5f); }
//   }
//   StartRoutine(Blink(renderer));
//
// A routine runs at once up to its first co_await. It ends silently (its frame is destroyed,
// never resumed) when its component's object is destroyed or switched off, or when stopped.
// Awaitables: NextFrame(), EndOfFrame(), Seconds(game seconds), RealSeconds(unscaled seconds),
// Until(condition), and another Routine (runs it as a child and resumes when it finishes).
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/entity.h"

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition, Child };

struct RoutineWait {
  WaitKind              kind  = WaitKind::None;
  double                until = 0;          // GameTime / RealTime target
  std::uint64_t         frame = 0;          // frame of the suspension
  std::function<bool()> condition;          // Condition
  std::uint64_t         child = 0;          // Child: id of the routine waited for
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool        done = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
    // co_await on another routine: it becomes a child routine of the same owner.
    auto await_transform(Routine child);
    template <typename A>
    A&& await_transform(A&& awaitable) {
      return std::forward<A>(awaitable);
    }
  };
  using Handle_t = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle_t h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&)            = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle_t Release() { return std::exchange(h_, {}); }

 private:
  Handle_t h_;
};

// The id of a running routine, for StopRoutine. Reads as finished once it ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Awaitables. Each records what the routine waits for; the scheduler resumes it.
struct WaitAwaiter {
  RoutineWait wait;
  bool        await_ready() const noexcept { return false; }
  void        await_suspend(Routine::Handle_t h) noexcept;
  void        await_resume() const noexcept {}
};
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter Seconds(double gameSeconds);
WaitAwaiter RealSeconds(double realSeconds);
WaitAwaiter Until(std::function<bool()> condition);

class Component;

// The frame loop's side of routines.
class Routines {
 public:
  static RoutineHandle Start(Component& owner, Routine routine);
  static void          Stop(RoutineHandle handle);
  static void          StopAll(const Component& owner);
  static bool          IsRunning(RoutineHandle handle);
  static std::size_t   Count();
  static void          ResumeFrame();       // after the updates
  static void          ResumeEndOfFrame();  // after drawing
  static void          Clear();             // engine shutdown
  static std::uint64_t StartChild(Routine::Handle_t parent, Routine child);
};

inline auto Routine::promise_type::await_transform(Routine child) {
  struct ChildAwaiter {
    Routine child;
    bool    await_ready() const noexcept { return false; }
    bool    await_suspend(Routine::Handle_t parent) {
      std::uint64_t id = Routines::StartChild(parent, std::move(child));
      if (id == 0) return false;  // the child finished at once: carry on
      parent.promise().wait = {WaitKind::Child, 0, 0, {}, id};
      return true;
    }
    void await_resume() const noexcept {}
  };
  return ChildAwaiter{std::move(child)};
}

}  // namespace engine
