/*
 * Tries two candidate folders in order and reports the first that is a directory, along with both
 * paths tried.
 */
#include "engine/platform/asset_folder.h"

#include <filesystem>

namespace engine {

AssetFolderSearch FindAssetFolder(const std::string& executableDir, const std::string& appId) {
  namespace fs = std::filesystem;
  AssetFolderSearch search;
  const fs::path    exe(executableDir);
  // The path must not end in a slash: parent_path() of "/opt/bin/" is "/opt/bin", so share would
  // be sought inside bin.
  for (const fs::path& candidate : {exe / "assets", exe.parent_path() / "share" / appId}) {
    std::error_code ec;
    fs::path        folder = fs::weakly_canonical(candidate, ec);
    if (ec) folder = candidate.lexically_normal();
    search.looked.push_back(folder.string());
    if (search.found.empty() && fs::is_directory(folder, ec)) search.found = folder.string();
  }
  return search;
}

}  // namespace engine
