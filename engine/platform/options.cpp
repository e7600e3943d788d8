/*
 * Reads the command line into an Options value and writes the help for the same flags.
 * ParseOptions goes through the arguments once, left to right, and returns at the first fault with
 * its reason in error; options may then be half filled, so error has to be checked first. Flags it
 * does not know are looked up in the caller's extra list and stored as name and value pairs, which
 * FindExtra reads back.
 */
#include "engine/platform/options.h"

#include "engine/platform/number_parse.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace engine {
namespace {

// Each number must end exactly where its part of the text ends: "1334x750" passes, "1334x750px"
// and "1334 x750" do not. w and h may already be overwritten when it returns false, as with
// "10x10", which is below the minimum of 64.
bool ParseSize(const std::string& s, int& w, int& h) {
  std::size_t x = s.find('x');
  if (x == std::string::npos) return false;
  auto a = std::from_chars(s.data(), s.data() + x, w);
  auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  return a.ec == std::errc{} && a.ptr == s.data() + x && b.ec == std::errc{} &&
         b.ptr == s.data() + s.size() && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv, const std::vector<ExtraFlag>& extra) {
  ParsedOptions r;
  Options&      o = r.options;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument whatever it looks like, so "--lang --headless" sets the language to
    // "--headless". Moving i on keeps the loop from reading the value as a flag.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        r.error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // A folder or file named by nothing: an empty data folder would quietly be the real one.
    auto path = [&](std::string& out) {
      if (!value(out)) return false;
      if (out.empty()) {
        r.error = arg + " needs a path, not an empty name";
        return false;
      }
      return true;
    };
    std::string v;
    if (arg == "--headless") o.headless = true;
    else if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--version") o.version = true;
    else if (arg == "--draw-every-frame") o.drawEveryFrame = true;
    else if (arg == "--log-times") o.logTimes = true;
    else if (arg == "--fullscreen") o.fullscreen = true;
    else if (arg == "--data-dir") { if (!path(o.dataDir)) return r; }
    else if (arg == "--cache-dir") { if (!path(o.cacheDir)) return r; }
    else if (arg == "--pictures-dir") { if (!path(o.picturesDir)) return r; }
    else if (arg == "--lang") { if (!value(o.lang)) return r; }
    else if (arg == "--script") { if (!path(o.script)) return r; }
    else if (arg == "--screenshot-dir") { if (!path(o.screenshotDir)) return r; }
    else if (arg == "--log") { if (!path(o.logFile)) return r; }
    else if (arg == "--record") { if (!path(o.recordFile)) return r; }
    else if (arg == "--settings") { if (!path(o.settingsFile)) return r; }
    else if (arg == "--audio-file") { if (!path(o.audioFile)) return r; }
    else if (arg == "--renderer") {
      if (!value(o.renderer)) return r;
      if (o.renderer != "auto" && o.renderer != "opengl" && o.renderer != "software") {
        r.error = "--renderer needs auto, opengl or software, not '" + o.renderer + "'";
        return r;
      }
    }
    else if (arg == "--seed") {
      if (!value(v)) return r;
      std::uint64_t seed = 0;
      // Parsing as unsigned refuses "-1", and numbers beyond 64 bits give an error code. The
      // pointer test refuses leftovers such as "12a". The local seed keeps o.seed unchanged on
      // failure.
      auto res = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (res.ec != std::errc{} || res.ptr != v.data() + v.size()) {
        r.error = "--seed needs a whole number, not '" + v + "'";
        return r;
      }
      o.seed = seed;
    } else if (arg == "--size") {
      if (!value(v)) return r;
      if (!ParseSize(v, o.width, o.height)) {
        r.error = "--size needs WIDTHxHEIGHT between 64 and 16384, not '" + v + "'";
        return r;
      }
      o.sizeGiven = true;
    } else if (arg == "--max-seconds") {
      if (!value(v)) return r;
      // ParseNumber already turns away "2.5s", infinities and NaN, which leaves only negative
      // numbers to test for. Zero is accepted.
      if (!ParseNumber(v, o.maxSeconds) || o.maxSeconds < 0) {
        r.error = "--max-seconds needs a number of seconds, not '" + v + "'";
        return r;
      }
    } else {
      bool known = false;
      // Only flags not matched above get here, so an extra flag named like a built-in one is never
      // seen. The loop does not stop at a match: two extras of the same name would each add an
      // entry, and each take a value if they need one.
      for (auto& f : extra) {
        if (arg != "--" + f.name) continue;
        known = true;
        if (f.takesValue) {
          if (!value(v)) return r;
          o.extra.push_back({f.name, v});
        } else {
          // The empty value still makes an entry, so FindExtra returns a non-null pointer for a
          // plain switch that was given.
          o.extra.push_back({f.name, ""});
        }
      }
      if (!known) {
        r.error = "unknown option " + arg;
        return r;
      }
    }
  }
  return r;
}

// When a flag was repeated the first one counts. Null means it was not given. The pointer leads
// into options.extra, so it lasts only as long as that list is left unchanged.
const std::string* FindExtra(const Options& options, const std::string& name) {
  for (auto& [k, v] : options.extra)
    if (k == name) return &v;
  return nullptr;
}

// The built-in flags are listed by hand, so a flag added to ParseOptions needs its line here too;
// extra flags bring their own help text.
std::string OptionsHelp(const std::string& program, const std::vector<ExtraFlag>& extra) {
  std::ostringstream s;
  s << "Usage: " << program << " [options]\n\n"
    << "With no options the game opens in a window.\n\n"
    << "Options:\n"
    << "  --headless              run with no display and no sound device (draws into memory)\n"
    << "  --script FILE           play a script of taps, waits and checks (see README)\n"
    << "  --screenshot-dir DIR    where script screenshots go (default: current folder)\n"
    << "  --max-seconds S         quit after S game seconds\n"
    << "  --size WxH              screen size in pixels (default 1334x750 headless; a window\n"
    << "                          otherwise fits the display)\n"
    << "  --fullscreen            start fullscreen (F11 switches in and out; remembered)\n"
    << "  --lang CODE             pretend the system language is CODE (ISO 639-1, e.g. uk)\n"
    << "  --seed N                seed the random numbers for a repeatable run\n"
    << "  --data-dir DIR          folder of the saved player record (default: XDG data folder)\n"
    << "  --cache-dir DIR         folder of downloaded pictures (default: XDG cache folder)\n"
    << "  --pictures-dir DIR      folder where saved paintings go (default: XDG pictures folder)\n"
    << "  --log FILE              also write the log to FILE\n"
    << "  --log-times             start every log line with the game time in seconds, [12.350]\n"
    << "  --record FILE           record this window session as a replayable script\n"
    << "  --settings FILE         read the build's settings from FILE (default: assets/settings.json)\n"
    << "  --audio-file FILE       write the mixed sound to the WAV FILE instead of a device\n"
    << "  --draw-every-frame      draw every frame even when headless (benchmarks)\n"
    << "  --renderer NAME         auto, opengl or software (default: the renderer setting, auto)\n";
  for (auto& f : extra) {
    std::string left = "--" + f.name + (f.takesValue ? " VALUE" : "");
    // Pads the flag to 24 characters so its help lines up with the built-in ones: "--level VALUE"
    // has 13 and gets 11 spaces. A flag of 24 or more gets a single space, which also keeps the
    // unsigned subtraction from wrapping.
    s << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << f.help << "\n";
  }
  s << "  --help                  show this help and exit\n"
    << "  --version               show the version and exit\n";
  return s.str();
}

}  // namespace engine
