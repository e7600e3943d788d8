// Persistent data, cache and pictures folders, following the desktop's conventions (XDG).
#pragma once
#include <string>

namespace engine {

class Folders {
 public:
  // Empty overrides mean the desktop's folders for the application id.
  static void Init(const std::string& appId, const std::string& dataDir, const std::string& cacheDir,
                   const std::string& picturesDir);
  static const std::string& data();      // created on first use
  static const std::string& cache();
  static const std::string& pictures();
  // The data folder's path without creating it (for tools that must leave no trace).
  static const std::string& dataPath();
  // Called after a file was safely written under these folders: in a browser page they live
  // in its persistent storage, written back now; on the desktop there is nothing to do.
  static void Persist();
};

}  // namespace engine
