/*
 * Finds, lists and deletes the pictures of one album folder. File system calls report through
 * error codes, so a failing disk ends in a log line or a shorter list.
 */
#include "engine/platform/album_pictures.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/folders.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Ignores case, so "A.JPG" counts as well; names under four characters are refused before substr
// could go out of range.
bool EndsWithJpg(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".jpg";
}

}  // namespace

std::string AlbumPictures::Folder(const std::string& album) {
  const std::string& root = Folders::pictures();
  return root.empty() ? std::string() : (fs::path(root) / album).string();
}

std::vector<AlbumPicture> AlbumPictures::List(const std::string& folder, const std::string& prefix) {
  std::vector<AlbumPicture> pictures;
  std::error_code           ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return pictures;
  // A read error ends the loop and leaves ec set; the pictures found so far are still sorted and
  // returned, after a warning.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || name.rfind(prefix, 0) != 0 || !EndsWithJpg(name)) {
      Log::Info("Gallery: skipped " + name + " (not one of our pictures)");
      continue;
    }
    // If the time cannot be read, the standard library gives the earliest possible one, so the
    // picture stays listed, at the end.
    fs::file_time_type written = it->last_write_time(fileError);
    pictures.push_back({it->path().string(), name, written});
  }
  if (ec) Log::Warning("Gallery: the album " + folder + " could not be read whole: " + ec.message());
  std::sort(pictures.begin(), pictures.end(), [](const AlbumPicture& a, const AlbumPicture& b) {
    return a.written != b.written ? a.written > b.written : a.name > b.name;
  });
  return pictures;
}

bool AlbumPictures::Delete(const std::string& path) {
  std::error_code ec;
  // remove returns false without an error when the file is already gone; that counts as a failure
  // too, with no reason in the warning.
  if (!fs::remove(path, ec) || ec) {
    Log::Warning("Gallery: the picture " + path + " was not deleted" + (ec ? ": " + ec.message() : ""));
    return false;
  }
  Log::Info("Gallery: picture deleted: " + path);
  return true;
}

}  // namespace engine
