// The user's own choices that outlive a run (fullscreen, volumes): one JSON object in the data
// folder, "preferences.json", read on first use and written whole, through a temporary file, at
// every change. A missing or damaged file gives the defaults (a damaged one with a warning);
// with no data folder the choices last the run only.
#pragma once
#include <string>

namespace engine {

class Preferences {
 public:
  static bool   GetBool(const std::string& key, bool fallback);
  static double GetNumber(const std::string& key, double fallback);
  static void   SetBool(const std::string& key, bool value);
  static void   SetNumber(const std::string& key, double value);
  static void   Forget();  // drops what was read, so the next use reads the file again (tests)
};

}  // namespace engine
