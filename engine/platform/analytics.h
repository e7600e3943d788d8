// Analytics events: game start, level start and level complete with the scene's name, advert
// start. Nothing leaves the device. With analytics on, each event is appended as one JSON line
// ({"time", "event", "scene"}) to analytics.jsonl in the data folder; in debug mode, the state
// every run starts in, events only go to the log.
#pragma once
#include <string>

namespace engine {

class Analytics {
 public:
  static void SetDebugMode(bool debug);  // true: log only; false: also append to the file
  static bool debugMode();
  static std::string filePath();         // the JSON-lines file in the data folder

  static void GameStart();
  static void LevelStart(const std::string& scene);
  static void LevelComplete(const std::string& scene);
  static void AdvertStart(bool rewarded, const std::string& scene = {});

  static void Reset();  // debug mode again (each Application::Start)
};

}  // namespace engine
