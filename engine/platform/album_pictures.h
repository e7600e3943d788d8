// The pictures kept in one album folder of the gallery, as a viewer lists them: the files whose
// name starts with the game's prefix and ends in ".jpg", newest first (by the time they were
// written, then by name). Any other file in the folder is skipped with a log line; the gallery's
// own half-written files (their names start with a dot) are passed over quietly.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct AlbumPicture {
  std::string                     path;  // the whole path of the file
  std::string                     name;  // its file name
  std::filesystem::file_time_type written;
};

class AlbumPictures {
 public:
  // The album's folder in the pictures folder; "" without a pictures folder.
  static std::string Folder(const std::string& album);
  // Nothing (and no log line) when the folder does not exist: no picture was kept yet.
  static std::vector<AlbumPicture> List(const std::string& folder, const std::string& prefix);
  // Deletes one listed picture; false (and a warning) when it could not be.
  static bool Delete(const std::string& path);
};

}  // namespace engine
