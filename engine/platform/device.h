// Facts of the device and the few things the game asks of it.
#pragma once
#include <string>
#include <vector>

namespace engine {

class Device {
 public:
  // langOverride: a code such as "uk" or "pt_BR" that stands in for the system's language.
  static void               Init(const std::string& appId, const std::string& langOverride, bool headless);
  static const std::string& systemLanguage();  // ISO 639-1 code, lower case ("en" when unknown)
  static const std::string& applicationId();
  // Opens an http, https or mailto address in the desktop's handler; headless runs only log and
  // record it. False (and a warning) for any other scheme or when it could not be opened.
  static bool               OpenURL(const std::string& url);
  static const std::vector<std::string>& openedURLs();  // every address opened since Init
  static void               Quit();  // ends the application at the end of this frame
};

}  // namespace engine
