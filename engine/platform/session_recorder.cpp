/*
 * Writes injected pointer and back-key input to a file as script commands. Open subscribes to the
 * input events, and each handler first calls Wait, which turns the time since the last recorded
 * line into a wait command, then writes its own line. Tick flushes what was written, and Close
 * unsubscribes and ends the script with quit.
 */
#include "engine/platform/session_recorder.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

// Screen points (bottom-left origin) back to the script's reference pixels (top-left origin).
Vec2 ToReference(Vec2 screen) {
  // On a 2668 x 1500 screen the point (200, 300) becomes x = 200 * 1334 / 2668 = 100 and y = (1500
  // - 300) * 750 / 1500 = 600.
  float x = screen.x * Screen::kReferenceWidth / float(Screen::width());
  float y = (Screen::height() - screen.y) * Screen::kReferenceHeight / float(Screen::height());
  return {std::round(x), std::round(y)};
}

}  // namespace

bool SessionRecorder::Open(const std::string& path) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    Log::Warning("Cannot write the session record: " + path);
    return false;
  }
  path_     = path;
  lastTime_ = Time::unscaledTime();
  out_ << "# Recorded session; replay with --headless --script " << path << "\n";
  // Both handlers capture this, so the recorder must stay alive and in place until Close
  // unsubscribes them.
  pointerSub_ = Input::injected().Subscribe([this](PointerPhase phase, Vec2 p, int) {
    Pointer(static_cast<int>(phase), p);
  });
  backSub_ = Input::backInjected().Subscribe([this] {
    Wait();
    out_ << "key back\n";
  });
  Log::Info("Recording the session to " + path);
  return true;
}

void SessionRecorder::Wait() {
  double now = Time::unscaledTime();
  // The tiny addition below keeps a gap stored as 16.9999999999 ms from being cut to 16.
  double gap = now - lastTime_;
  // Whole milliseconds, rounded down: a replay then lands each input in the same frame.
  double ms = std::floor(gap * 1000 + 1e-6);
  if (ms >= 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "wait %.3f\n", ms / 1000);
    out_ << buf;
  }
  lastTime_ = now;
}

void SessionRecorder::Pointer(int phase, Vec2 screen) {
  Vec2 r = ToReference(screen);
  switch (static_cast<PointerPhase>(phase)) {
    case PointerPhase::Down:
      Wait();
      out_ << "press " << r.x << " " << r.y << "\n";
      down_ = true;
      lastMove_ = r;
      break;
    case PointerPhase::Move:
      // Hovering is not replayed; a held pointer's moves are, once per frame at most.
      if (!down_ || (r == lastMove_) || Time::frameCount() == lastMoveFrame_) return;
      Wait();
      out_ << "move " << r.x << " " << r.y << "\n";
      // Set only for a move that is written: one dropped for its frame still differs from
      // lastMove_, so the next frame can record the pointer's new place.
      lastMove_      = r;
      lastMoveFrame_ = Time::frameCount();
      break;
    case PointerPhase::Up:
      if (!down_) return;
      Wait();
      out_ << "release " << r.x << " " << r.y << "\n";
      down_ = false;
      break;
  }
}

void SessionRecorder::Tick() { out_.flush(); }

void SessionRecorder::Close() {
  if (!out_.is_open()) return;
  Input::injected().Unsubscribe(pointerSub_);
  Input::backInjected().Unsubscribe(backSub_);
  // Keeps the time after the last input, so the replay runs as long as the session did before it
  // quits.
  Wait();
  out_ << "quit\n";
  out_.close();
  Log::Info("Session recorded to " + path_);
}

}  // namespace engine
