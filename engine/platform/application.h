// Start-up, the frame loop and shut-down of the platform layer.
//
// One frame, in order: clocks advance; pending scene loads complete; the headless player (or
// the window's events) feeds input; pointer handlers run; finished downloads are handed over
// (engine/platform/http_client.h); Start of new components; Update;
// routines; LateUpdate; audio clocks; drawing when a picture is wanted; end-of-frame
// routines; destroyed objects are freed.
//
// A run goes from Start to Shutdown; a process may hold several (tests). Start reads the
// build's settings (engine/platform/settings.h) and puts analytics in debug mode.
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/platform/options.h"

namespace engine {

struct AppInfo {
  std::string id;          // application id, also the folder name under the XDG folders
  std::string title;       // window title
  std::string version;
  std::string firstScene;  // loaded on the first frame
  std::string assetsDir;   // cooked assets; empty: found beside the executable (FindAssetFolder)
  std::string icon = {};   // the window's icon, a PNG asset name ("Icon/railbury_256"); empty: none
};

class Application {
 public:
  // Brings the platform up (log file, folders, device, video, audio, resources, script).
  // False when something essential failed; the reason is in the log.
  static bool Start(const AppInfo& info, const Options& options);
  static void Step();  // one frame
  static int  Run();   // steps until quit; returns the exit code
  static void Shutdown();

  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int  exitCode();
  static bool headless();
  static const Options& options();
  static const AppInfo& info();
  static std::string    executableDir();

  // Run notifications; listeners stay subscribed from run to run.
  static Event<>& started();   // at the end of a successful Start, before the first frame
  static Event<>& quitting();  // once, at the start of Shutdown, before any object is destroyed
};

}  // namespace engine
