// Where a program's cooked assets are: "assets" beside the executable (a build folder), or
// "../share/<id>" relative to it (an installed tree: bin/ and share/ under one prefix).
#pragma once
#include <string>
#include <vector>

namespace engine {

struct AssetFolderSearch {
  std::string              found;   // the first folder that exists; empty when none does
  std::vector<std::string> looked;  // every folder tried, in order
};

AssetFolderSearch FindAssetFolder(const std::string& executableDir, const std::string& appId);

}  // namespace engine
