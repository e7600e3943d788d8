/*
 * Looks only at names under devRoot, without opening a device.
 */
#include "engine/render/gpu_device.h"

#include <filesystem>

namespace engine {

bool HasGpuDevice(const std::string& devRoot) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(fs::path(devRoot) / "nvidiactl", ec)) return true;
  // A missing dri directory sets ec, which ends the loop at once.
  for (fs::directory_iterator it(fs::path(devRoot) / "dri", ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace engine
