// Records a window session as a script the headless player can replay: the waits between
// inputs, pointer presses, moves and releases, and the back key.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

class SessionRecorder {
 public:
  bool Open(const std::string& path);
  void Tick();  // once a frame
  void Close();

 private:
  void Wait();  // writes the time since the last line
  void Pointer(int phase, Vec2 screen);

  std::ofstream out_;
  std::string   path_;
  double        lastTime_ = 0;
  bool          down_     = false;
  Vec2          lastMove_;
  std::uint64_t lastMoveFrame_ = 0;
  Subscription  pointerSub_ = 0, backSub_ = 0;
};

}  // namespace engine
