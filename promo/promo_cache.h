// The cache of promotion pictures: files in the application's cache folder, named after the
// catalogue ids and holding the downloaded bytes unchanged. A cached file is used whenever it
// exists; only plain names ever become files, so no catalogue reaches outside the folder.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
struct HttpResponse;
}

class PromoCache {
 public:
  static constexpr std::uintmax_t kLargestFile = 8 << 20;  // no banner or icon is larger


  // Not empty, not "." or "..", and free of path and drive separators and control characters.
  static bool IsPlainName(const std::string& id);
  static bool Exists(const std::string& folder, const std::string& name);
  // The cached picture. A file that is no picture, or one larger than a banner or icon needs
  // (by its size on disk or the size its header declares), is a warning and is removed (so it is
  // fetched again), and the result is null.
  static std::shared_ptr<engine::Sprite> Load(const std::string& folder, const std::string& name);
  // A download made as a picture (decoded on the HTTP worker); null when it was refused.
  static std::shared_ptr<engine::Sprite> FromDownload(const engine::HttpResponse& response);
  // Writes the bytes as the file name in folder, replacing it whole (never half-written), and
  // creates the folder when it is missing. A failure is logged as warnings; false then.
  static bool Save(const std::string& folder, const std::string& name, const std::string& bytes);
  // The path with every "/" written as "\" (how the log names the folder).
  static std::string Backslashed(std::string path);
};
