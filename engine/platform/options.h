// Command-line options shared by every run (window or headless).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
  bool                         headless = false;
  std::string                  dataDir, cacheDir, picturesDir;  // empty: the desktop's folders
  std::string                  lang;                            // empty: the desktop's locale
  std::optional<std::uint64_t> seed;
  int                          width = 1334, height = 750;
  bool                         sizeGiven  = false;  // --size was given: a window keeps exactly that size
  bool                         fullscreen = false;  // --fullscreen: start fullscreen (and remember it)
  std::string                  script, screenshotDir, logFile, recordFile;
  std::string                  settingsFile;  // empty: settings.json of the cooked assets
  std::string                  audioFile;     // --audio-file: the mix goes to this WAV, not a device
  double                       maxSeconds     = -1;  // game seconds; negative: no limit
  bool                         drawEveryFrame = false;
  bool                         logTimes       = false;  // each log line starts with its time
  std::string                  renderer;  // --renderer auto|opengl|software; empty: the setting
  bool                         help = false, version = false;
  // Flags an application adds of its own (name without dashes, value or "" for a switch).
  std::vector<std::pair<std::string, std::string>> extra;
};

// A flag the application adds: "--name" with a value or as a switch, and its help line.
struct ExtraFlag {
  std::string name;
  bool        takesValue;
  std::string help;
};

struct ParsedOptions {
  Options     options;
  std::string error;  // empty when parsing succeeded
};

ParsedOptions ParseOptions(int argc, const char* const* argv, const std::vector<ExtraFlag>& extra = {});
std::string   OptionsHelp(const std::string& program, const std::vector<ExtraFlag>& extra = {});
const std::string* FindExtra(const Options& options, const std::string& name);

}  // namespace engine
