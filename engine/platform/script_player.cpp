/*
 * Plays a text script against the running game. Load() reads the file and Parse() turns its lines
 * into commands, checking them all before play begins. Tick() then works through the list, and
 * Run() carries out the current command, which may take several calls; stage_ and startTime_ hold
 * its progress between them. A failure during play goes through Fail(), which ends the script and
 * records the source line. Times are unscaled seconds, so the game's time scale does not stretch
 * waits or drags.
 */
#include "engine/platform/script_player.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/number_parse.h"
#include "engine/platform/object_locator.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Ten steps of 0.1 add up to 0.9999999999999999, so without this margin a wait of 1 second would
// last one step longer.
constexpr double kEpsilon = 1e-6;  // fixed steps summed in doubles

// A relative name that stays below the folder it is put in: no root, no "..".
bool InsideFolder(const std::string& name) {
  // has_root_path() also catches a Windows drive prefix, which does not begin with a slash.
  std::filesystem::path p(name);
  if (name.empty() || p.has_root_path()) return false;
  for (const std::filesystem::path& part : p)
    if (part == "..") return false;
  return true;
}

// Splits a line into words; "double quotes" keep spaces; '#' outside quotes starts a comment.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
  std::string cur;
  // have records that the word had quotes, so "" counts as an empty word instead of vanishing.
  bool        inQuotes = false, have = false;
  for (char ch : line) {
    if (inQuotes) {
      // A closing quote does not end the word: ab"c d"e becomes the single word abc de.
      if (ch == '"') inQuotes = false;
      else cur += ch;
    } else if (ch == '#') {
      break;
    } else if (ch == '"') {
      inQuotes = true;
      // '\r' counts as a space because getline leaves it at the end of lines from files with
      // Windows line endings.
      have     = true;
    } else if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (have || !cur.empty()) out.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += ch;
    }
  }
  if (inQuotes) {
    error = "unclosed quote";
    return false;
  }
  if (have || !cur.empty()) out.push_back(cur);
  return true;
}

// Reference pixels (top-left origin) to screen points (bottom-left origin).
Vec2 ToScreen(float x, float y) {
  // The two axes scale separately. On a 2668 x 1500 screen the point (100, 50) becomes (200,
  // 1400): both values double, then y is measured from the bottom.
  float sx = float(Screen::width()) / Screen::kReferenceWidth;
  float sy = float(Screen::height()) / Screen::kReferenceHeight;
  return {x * sx, Screen::height() - y * sy};
}

// A reference-pixel offset (y down) as a screen offset (y up).
Vec2 ToScreenOffset(float dx, float dy) { return ToScreen(dx, dy) - ToScreen(0, 0); }

// The edges count as on the screen, so x equal to the width still passes.
bool OnScreen(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= Screen::width() && p.y <= Screen::height(); }

}  // namespace

bool ScriptPlayer::Load(const std::string& path) {
  std::error_code ec;
  // On some platforms a folder opens as a stream and reads as nothing, which would pass for an
  // empty script.
  if (std::filesystem::is_directory(path, ec)) {
    error_ = "cannot read script " + path + ": it is a folder";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error_ = "cannot read script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path);
}

// Stops at the first bad line, with error_ naming source, line and reason. The play position is
// reset only once every line has been accepted.
bool ScriptPlayer::Parse(const std::string& text, const std::string& sourceName) {
  using K = ScriptCommand::Kind;
  source_ = sourceName;
  commands_.clear();
  std::istringstream lines(text);
  std::string        line;
  int                number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::vector<std::string> w;
    std::string              why;
    // Always returns false, so a branch can record the error and leave Parse in one statement.
    auto bad = [&](const std::string& msg) {
      error_ = source_ + ":" + std::to_string(number) + ": " + msg + ": " + line;
      return false;
    };
    if (!Tokenize(line, w, why)) return bad(why);
    if (w.empty()) continue;
    ScriptCommand c;
    // A starting value only; each accepted branch below sets its own kind.
    c.kind = K::Quit;
    c.line = number;
    const std::string& op = w[0];
    // w[0] is the command itself, so the line must have exactly count + 1 words; a surplus word is
    // refused like a missing one.
    auto nums = [&](std::size_t count, std::vector<double>& v) {
      if (w.size() != count + 1) return false;
      for (std::size_t i = 1; i <= count; ++i) {
        double d;
        if (!ParseNumber(w[i], d)) return false;
        v.push_back(d);
      }
      return true;
    };
    std::vector<double> v;
    if (op == "wait") {
      // A wait of 0 is allowed and is over at once.
      if (!nums(1, v) || v[0] < 0) return bad("wait needs a number of seconds");
      c.kind = K::Wait, c.seconds = v[0];
    } else if (op == "tap" || op == "press" || op == "move" || op == "release") {
      if (!nums(2, v)) return bad(op + " needs X Y");
      c.kind = op == "tap" ? K::Tap : op == "press" ? K::Press : op == "move" ? K::Move : K::Release;
      c.x = float(v[0]), c.y = float(v[1]);
    } else if (op == "drag") {
      // The duration must be above zero because Run divides by it; drag-name has the same rule.
      if (!nums(5, v) || v[4] <= 0) return bad("drag needs X1 Y1 X2 Y2 SECONDS");
      c.kind = K::Drag, c.x = float(v[0]), c.y = float(v[1]), c.x2 = float(v[2]), c.y2 = float(v[3]);
      c.seconds = v[4];
    } else if (op == "tap-name") {
      if (w.size() != 2) return bad("tap-name needs one object name");
      c.kind = K::TapName, c.text = w[1];
    } else if (op == "press-name" || op == "move-name" || op == "release-name") {
      bool offset = w.size() == 4;
      if (w.size() != 2 && !offset) return bad(op + " needs NAME and optional DX DY");
      if (offset) {
        double dx, dy;
        if (!ParseNumber(w[2], dx) || !ParseNumber(w[3], dy)) return bad(op + " needs NAME and optional DX DY");
        // For the -name commands x and y hold an offset from the object's point, not a place on
        // the screen.
        c.x = float(dx), c.y = float(dy);
      }
      c.kind = op == "press-name" ? K::PressName : op == "move-name" ? K::MoveName : K::ReleaseName;
      c.text = w[1];
    } else if (op == "drag-name") {
      double sec;
      if (w.size() != 4 || !ParseNumber(w[3], sec) || sec <= 0) return bad("drag-name needs FROM TO SECONDS");
      c.kind = K::DragName, c.text = w[1], c.text2 = w[2], c.seconds = sec;
    } else if (op == "expect-name") {
      if (w.size() != 2) return bad("expect-name needs one object name");
      c.kind = K::ExpectName, c.text = w[1];
    } else if (op == "key") {
      if (w.size() != 2 || w[1] != "back") return bad("key knows only 'back'");
      c.kind = K::KeyBack;
    } else if (op == "screenshot") {
      if (w.size() != 2) return bad("screenshot needs a file name");
      // Checked while parsing, so a bad name stops the script before any of it has been played.
      if (!InsideFolder(w[1])) return bad("screenshot needs a file name inside --screenshot-dir, not " + w[1]);
      c.kind = K::Screenshot, c.text = w[1];
    } else if (op == "expect-scene") {
      if (w.size() != 2) return bad("expect-scene needs a scene name");
      c.kind = K::ExpectScene, c.text = w[1];
    } else if (op == "expect-log") {
      if (w.size() != 2 && w.size() != 3) return bad("expect-log needs \"TEXT\" and optional seconds");
      c.kind = K::ExpectLog, c.text = w[1];
      if (w.size() == 3) {
        double s;
        if (!ParseNumber(w[2], s) || s < 0) return bad("expect-log needs a number of seconds");
        c.seconds = s;
      }
    } else if (op == "quit") {
      if (w.size() != 1) return bad("quit takes nothing");
      c.kind = K::Quit;
    } else {
      return bad("unknown command '" + op + "'");
    }
    commands_.push_back(std::move(c));
  }
  next_ = 0, started_ = false, finished_ = false, failed_ = false;
  return true;
}

void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& why) {
  // Setting finished_ as well makes every later Tick() do nothing, so the first failure is the one
  // that stays in error_.
  failed_ = finished_ = true;
  error_  = source_ + ":" + std::to_string(c.line) + ": " + why;
  Log::Warning("Script failed: " + error_);
  std::fprintf(stderr, "script failed: %s\n", error_.c_str());
}

// Turns an early end of the game into a script failure and returns true only in that case. Only a
// quit that comes directly next excuses it: with a wait still standing before the quit, the run
// counts as cut short.
bool ScriptPlayer::CutShort() {
  // A quit line next would have ended the run there anyway.
  if (finished_ || next_ >= commands_.size() || commands_[next_].kind == ScriptCommand::Kind::Quit) return false;
  Fail(commands_[next_], "the game quit before this line");
  return true;
}

// An empty result means Fail() has already been called, so callers just return without reporting
// anything themselves.
std::optional<Vec2> ScriptPlayer::PointOf(const ScriptCommand& c, const std::string& name, Vec2 offset) {
  std::vector<GameObject*> found = ObjectLocator::FindActive(name);
  if (found.empty()) {
    Fail(c, "no active object named " + name);
    return std::nullopt;
  }
  if (found.size() > 1) Log::Warning("Several active objects named " + name + "; pointing at the first");
  std::optional<Vec2> p = ObjectLocator::ScreenPointOf(*found[0]);
  if (!p) {
    Fail(c, "object " + name + " is not on any camera or canvas");
    return std::nullopt;
  }
  // The offset is scaled like a position but with y turned round: at twice the reference size,
  // (10, 20) moves the point 20 right and 40 down.
  return *p + ToScreenOffset(offset.x, offset.y);
}

void ScriptPlayer::Tick() {
  // Instant commands run back to back; a pointer or key command ends the frame's turn, so
  // every input a script gives lands in its own frame, as a player's would.
  while (!finished_ && next_ < commands_.size()) {
    ScriptCommand& c = commands_[next_];
    if (!started_) {
      // Times count from the end of the previous command, so waits between inputs add up
      // exactly as a recorded session measured them.
      started_   = true;
      startTime_ = lastDone_;
      stage_     = 0;
    }
    bool inputGiven = false;
    bool done       = Run(c, inputGiven);
    // Run also returns false when it fails, so this comes first; next_ then stays on the failed
    // command.
    if (failed_) return;
    if (done) {
      ++next_;
      started_  = false;
      lastDone_ = Time::unscaledTime();
    }
    // A finished command that gave no input lets the loop go on, so a wait that has run out and
    // the tap after it share one frame.
    if (!done || inputGiven) return;
  }
  // When the last command gives input, the return above leaves this to the next Tick(), so the
  // game has a frame to react before the script ends.
  if (next_ >= commands_.size()) finished_ = true;
}

// Returns true when the command is complete. False means it must be called again next frame or has
// failed, which failed_ tells apart. inputGiven reports that this call injected input, whether or
// not the command is complete.
bool ScriptPlayer::Run(ScriptCommand& c, bool& inputGiven) {
  using K    = ScriptCommand::Kind;
  // Seconds since the command began; for a drag, since its press, because startTime_ is moved
  // there.
  double now = Time::unscaledTime() - startTime_;
  auto   give = [&](PointerPhase phase, Vec2 p) {
    Input::InjectPointer(phase, p, 0);
    inputGiven = true;
  };
  switch (c.kind) {
    case K::Wait: return now + kEpsilon >= c.seconds;
    case K::Press: give(PointerPhase::Down, ToScreen(c.x, c.y)); return true;
    case K::Move: give(PointerPhase::Move, ToScreen(c.x, c.y)); return true;
    case K::Release: give(PointerPhase::Up, ToScreen(c.x, c.y)); return true;
    case K::TapName:
      if (stage_ == 0) {
        std::optional<Vec2> p = PointOf(c, c.text);
        if (!p) return false;
        // The point is kept so that the release lands where the press did, even if the object
        // moves or disappears in between.
        tapPoint_ = *p;
        give(PointerPhase::Down, tapPoint_);
        stage_ = 1;
        return false;
      }
      give(PointerPhase::Up, tapPoint_);
      return true;
    case K::PressName:
    case K::MoveName:
    case K::ReleaseName: {
      std::optional<Vec2> p = PointOf(c, c.text, {c.x, c.y});
      if (!p) return false;
      PointerPhase phase = c.kind == K::PressName  ? PointerPhase::Down
                           : c.kind == K::MoveName ? PointerPhase::Move
                                                   : PointerPhase::Up;
      give(phase, *p);
      return true;
    }
    case K::ExpectName: {
      std::optional<Vec2> p = PointOf(c, c.text);
      // PointOf has already failed the script if the object is missing, so only its position is
      // left to check.
      if (p && !OnScreen(*p)) Fail(c, "object " + c.text + " is off the screen");
      return !failed_;
    }
    case K::Tap:
      // Press and release go into separate frames, so the game sees the pointer held down before
      // it is let go.
      if (stage_ == 0) {
        give(PointerPhase::Down, ToScreen(c.x, c.y));
        stage_ = 1;
        return false;
      }
      give(PointerPhase::Up, ToScreen(c.x, c.y));
      return true;
    case K::Drag:
    case K::DragName: {
      if (stage_ == 0) {
        if (c.kind == K::Drag) {
          dragFrom_ = ToScreen(c.x, c.y), dragTo_ = ToScreen(c.x2, c.y2);
        } else {
          // The second object is looked up only if the first was found, so one command reports one
          // failure.
          std::optional<Vec2> a = PointOf(c, c.text), b = a ? PointOf(c, c.text2) : std::nullopt;
          if (!b) return false;
          dragFrom_ = *a, dragTo_ = *b;
        }
        give(PointerPhase::Down, dragFrom_);
        startTime_ = Time::unscaledTime();  // the glide starts at the press
        stage_     = 1;
        return false;
      }
      // t is the share of the glide already covered: 0.2 s into a 0.5 s drag it is 0.4, so going
      // from x 100 to x 200 the pointer is at 140.
      double t = now / c.seconds;
      if (t + kEpsilon < 1) {
        give(PointerPhase::Move, Vec2::Lerp(dragFrom_, dragTo_, float(t)));
        return false;
      }
      // The last step of the glide usually stops short of the target, so one more move goes
      // exactly there, and the release waits for the following frame. A 0.5 s drag at 0.1 s per
      // frame presses at 0, moves from 0.1 to 0.5 and releases at 0.6.
      if (stage_ == 1) {
        give(PointerPhase::Move, dragTo_);
        stage_ = 2;
        return false;
      }
      give(PointerPhase::Up, dragTo_);
      return true;
    }
    case K::KeyBack:
      Input::InjectBack();
      inputGiven = true;
      return true;
    case K::Screenshot: {
      if (stage_ == 0) {
        std::filesystem::path dir = Application::options().screenshotDir;
        std::string path = (dir.empty() ? std::filesystem::path(c.text) : dir / c.text).string();
        shot_ = std::make_shared<ShotState>();
        // The callback holds its own share of the state instead of a pointer to the player, so it
        // can still write its result if the player is gone by then.
        auto state = shot_;
        Renderer::RequestScreenshot(path, [state](bool ok) {
          state->done = true;
          state->ok   = ok;
        });
        stage_ = 1;
        return false;
      }
      // Holds the script until the picture has been dealt with, so later commands cannot change
      // what it shows.
      if (!shot_->done) return false;
      if (!shot_->ok) Fail(c, "screenshot " + c.text + " could not be saved");
      return shot_->ok;
    }
    case K::ExpectScene: {
      Scene* s = SceneManager::ActiveScene();
      std::string active = s ? s->name() : "(none)";
      // Checked once, without waiting for a scene change under way; a script has to put a wait
      // before it if the change takes time.
      if (active != c.text) Fail(c, "expected scene " + c.text + ", active scene is " + active);
      return !failed_;
    }
    case K::ExpectLog: {
      const auto& lines = Log::Lines();
      // The search starts after the previous match, so it also finds lines logged before this
      // command began. Two equal expect-log commands need two separate lines, and lines passed
      // over by a match are not looked at again.
      for (std::size_t i = logCursor_; i < lines.size(); ++i)
        if (lines[i].text.find(c.text) != std::string::npos) {
          logCursor_ = i + 1;
          return true;
        }
      // Tested after the search, so a line that arrives in the last frame still counts, and a
      // limit of 0 still gets one look.
      if (now + kEpsilon >= c.seconds) {
        std::ostringstream why;
        why << "log line \"" << c.text << "\" did not appear within " << c.seconds << " s";
        Fail(c, why.str());
      }
      return false;
    }
    // Ends the loop in Tick(), so commands after a quit are not played.
    case K::Quit: finished_ = true; return true;
  }
  return true;
}

}  // namespace engine
