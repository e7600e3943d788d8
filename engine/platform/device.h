// Facts of the device and the few things the game asks of it.
#pragma once
#include <string>

namespace engine {

class Device {
 public:
  static void               Init(const std::string& appId, const std::string& langOverride, bool headless);
  static const std::string& systemLanguage();  // ISO 639-1 code, lower case ("en" when unknown)
  static const std::string& applicationId();
  static bool               OpenURL(const std::string& url);
};

}  // namespace engine
