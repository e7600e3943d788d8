/*
 * Keeps the preferences as one JSON object in memory and mirrors it to a file. Getters and setters
 * reach the object through Values(), which fills it from disk at the first access and then leaves
 * the disk alone until Forget() resets the state. Each setter changes the object first and then
 * calls Save(), which writes all of it, so keys this run never touched are kept.
 */
#include "engine/platform/preferences.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/folders.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct State {
  bool           loaded = false;
  nlohmann::json values = nlohmann::json::object();
};
State& Prefs() {
  static State s;
  return s;
}

fs::path File() {
  const std::string& data = Folders::dataPath();
  return data.empty() ? fs::path() : fs::path(data) / "preferences.json";
}

nlohmann::json& Values() {
  State& s = Prefs();
  if (s.loaded) return s.values;
  // Set before reading, so a missing or damaged file is tried once and warned about once, not at
  // every lookup.
  s.loaded = true;
  s.values = nlohmann::json::object();
  const fs::path file = File();
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return s.values;
  std::ifstream      in(file);
  std::ostringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off: bad text gives a discarded value, which fails
  // is_object() just as a top-level array or number does.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_object()) s.values = std::move(doc);
  else Log::Warning("Preferences unreadable, the defaults are used: " + file.string());
  return s.values;
}

void Save() {
  const fs::path file = File();
  if (file.empty()) return;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path part = file.string() + ".tmp";
  {
    // The stream has its own block so that it is closed before the rename below moves the file.
    std::ofstream out(part, std::ios::trunc);
    out << Prefs().values.dump(2) << '\n';
    if (!out) {
      Log::Warning("Preferences not saved: cannot write " + part.string());
      return;
    }
  }
  // The rename replaces the old file in one step, so a failure reported above leaves the earlier
  // preferences in place.
  fs::rename(part, file, ec);
  if (ec) Log::Warning("Preferences not saved: " + ec.message());
  else Folders::Persist();
}

}  // namespace

bool Preferences::GetBool(const std::string& key, bool fallback) {
  const nlohmann::json& v = Values();
  auto it = v.find(key);
  // A value of another type counts as missing and is not converted: a stored 1 read as a bool
  // gives the fallback.
  return it != v.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double Preferences::GetNumber(const std::string& key, double fallback) {
  const nlohmann::json& v = Values();
  auto it = v.find(key);
  return it != v.end() && it->is_number() ? it->get<double>() : fallback;
}

void Preferences::SetBool(const std::string& key, bool value) {
  Values()[key] = value;
  Save();
}

void Preferences::SetNumber(const std::string& key, double value) {
  Values()[key] = value;
  Save();
}

// Only the memory is reset; the file stays as it is.
void Preferences::Forget() { Prefs() = State{}; }

}  // namespace engine
