// The headless player's scripts: one command a line, '#' starts a comment, coordinates in
// reference-screen pixels (1334 x 750, origin top-left), times in seconds of the unscaled clock
// (fixed 1/60 s steps headless), counted from the end of the previous command.
//
//   wait S | tap X Y | press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 S
//   tap-name NAME | press-name NAME [DX DY] | move-name NAME [DX DY] | release-name NAME [DX DY]
//   drag-name FROM TO S | expect-name NAME | key back | screenshot FILE | expect-scene NAME
//   expect-log "TEXT" [S] | quit
//
// Named commands point where the object is when the command runs (see ObjectLocator), moved by
// DX, DY reference pixels; drag-name finds both ends at its press.
//
// A failed expectation, a name that matches no object, or the game quitting with lines left
// ends the run with exit code 1; a malformed line is refused when the script loads (exit code
// 2). All name the line.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ScriptCommand {
  enum class Kind { Wait, Tap, Press, Move, Release, Drag, TapName, PressName, MoveName, ReleaseName,
                    DragName, ExpectName, KeyBack, Screenshot, ExpectScene, ExpectLog, Quit };
  Kind        kind;
  int         line = 0;
  float       x = 0, y = 0, x2 = 0, y2 = 0;  // reference pixels; the offset of a named command
  double      seconds = 0;
  std::string text;                          // name, file, scene or log text
  std::string text2;                         // drag-name's TO
};

class ScriptPlayer {
 public:
  bool Load(const std::string& path);
  bool Parse(const std::string& text, const std::string& sourceName);
  void Tick();  // once a frame, before input is dispatched
  // The game quit before the script ended: fails the run naming the next line and returns
  // true, unless nothing but a quit was left.
  bool CutShort();

  bool               finished() const { return finished_; }
  bool               failed() const { return failed_; }
  const std::string& error() const { return error_; }
  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  struct ShotState {
    bool done = false, ok = false;
  };
  void Fail(const ScriptCommand& c, const std::string& why);
  // True when the command is done; inputGiven when it fed the pointer or a key this frame.
  bool Run(ScriptCommand& c, bool& inputGiven);
  // The screen point of the named object, moved by the reference offset; fails c when none.
  std::optional<Vec2> PointOf(const ScriptCommand& c, const std::string& name, Vec2 offset = {});

  std::vector<ScriptCommand> commands_;
  std::string                source_;
  std::size_t                next_ = 0;
  bool                       started_ = false;   // the current command has begun
  double                     startTime_ = 0;     // its times count from here
  double                     lastDone_ = 0;      // when the previous command finished
  int                        stage_ = 0;         // progress inside a multi-frame command
  Vec2                       tapPoint_;
  Vec2                       dragFrom_, dragTo_;  // screen points, fixed at a drag's press
  std::shared_ptr<ShotState> shot_;              // outlives the player if the frame ends first
  std::size_t                logCursor_ = 0;     // expect-log searches from here
  bool                       finished_ = false, failed_ = false;
  std::string                error_;
};

}  // namespace engine
