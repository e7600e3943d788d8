#include "engine/platform/analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/folders.h"

namespace engine {
namespace {

struct AnalyticsState {
  bool        debug = true;
  std::string warnedPath;  // a file that could not be written, warned about once
};
AnalyticsState gAnalytics;

// Wall-clock time in UTC, to the millisecond: when the child did it, not game time.
std::string Timestamp() {
  using namespace std::chrono;
  auto        now = system_clock::now();
  std::time_t t   = system_clock::to_time_t(now);
  auto        ms  = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm     utc = *std::gmtime(&t);
  char        text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms));
  return text;
}

// One event: always logged; with analytics on, also one line of the file, time first.
// Level events always carry their scene, even an unnamed one.
void Report(const char* name, const std::optional<std::string>& scene, const nlohmann::ordered_json& extra = {}) {
  std::string line = "Analytics" + std::string(gAnalytics.debug ? " (debug): " : ": ") + name;
  if (scene) line += " " + *scene;
  Log::Info(line);
  if (gAnalytics.debug) return;

  nlohmann::ordered_json event{{"time", Timestamp()}, {"event", name}};
  if (scene) event["scene"] = *scene;
  if (extra.is_object()) event.update(extra);
  std::string   path = Analytics::filePath();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << event.dump() << '\n';
  if (out) return;
  if (gAnalytics.warnedPath != path) Log::Warning("Analytics file cannot be written: " + path);
  gAnalytics.warnedPath = path;
}

}  // namespace

void Analytics::SetDebugMode(bool debug) { gAnalytics.debug = debug; }
bool Analytics::debugMode() { return gAnalytics.debug; }
std::string Analytics::filePath() { return Folders::data() + "/analytics.jsonl"; }

void Analytics::GameStart() { Report("game_start", std::nullopt); }
void Analytics::LevelStart(const std::string& scene) { Report("level_start", scene); }
void Analytics::LevelComplete(const std::string& scene) { Report("level_complete", scene); }

void Analytics::AdvertStart(bool rewarded, const std::string& scene) {
  std::optional<std::string> where;
  if (!scene.empty()) where = scene;
  Report("advert_start", where, {{"rewarded", rewarded}});
}

void Analytics::Reset() { gAnalytics = AnalyticsState{}; }

}  // namespace engine
