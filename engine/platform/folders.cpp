// XDG base directories: $XDG_DATA_HOME and $XDG_CACHE_HOME (relative values are ignored, as
// the convention asks), the pictures folder from the user-dirs.dirs file.
#include "engine/platform/folders.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct Folder {
  std::string path;
  bool        made = false;  // created (or tried) since Init
};

// Init replaces this whole, which also clears the made flags, so each run creates its folders
// again on first use.
struct FolderState {
  bool   initialised = false;
  Folder data, cache, pictures;
};
FolderState gFolders;

// Unset and empty variables look the same to callers.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Home() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // Without HOME the password database is asked; the working directory is the last resort.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::current_path().string();
}

// An XDG base directory: the variable when it holds an absolute path, else the default.
std::string BaseDir(const char* variable, const std::string& fallbackUnderHome) {
  std::string v = Env(variable);
  if (!v.empty() && v.front() == '/') return v;
  return Home() + "/" + fallbackUnderHome;
}

// XDG_PICTURES_DIR="$HOME/Pictures" in $XDG_CONFIG_HOME/user-dirs.dirs.
std::string PicturesDir() {
  std::ifstream in(BaseDir("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  std::string   line;
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string key = "XDG_PICTURES_DIR=";
    // The key must match exactly, up to and including the equals sign, so a line with a space
    // before it is skipped.
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Only a leading variable is expanded, as no shell reads the file: with HOME=/home/u,
    // "$HOME/Pictures" becomes "/home/u/Pictures". Both spellings are needed, since neither is a
    // prefix of the other.
    for (const std::string home : {"${HOME}", "$HOME"})
      if (value.compare(0, home.size(), home) == 0) value = Home() + value.substr(home.size());
    // A value that is still relative is passed over and the search goes on; the first absolute one
    // wins.
    if (!value.empty() && value.front() == '/') return value;
  }
  return Home() + "/Pictures";
}

// An override is taken as it stands: it may be relative, and no application id is added to it.
std::string Chosen(const std::string& override, const std::string& desktop) {
  return override.empty() ? desktop : override;
}

// Returns a reference, so the empty answer has to be a static. Callers can test for it, as the
// gallery does before saving.
const std::string& Use(Folder& folder, const char* what) {
  static const std::string kNone;
  if (!gFolders.initialised) {
    Log::Warning(std::string("Folders used before Init: no ") + what + " folder");
    return kNone;
  }
  if (!folder.made) {
    // Set before the attempt, so a failure is warned about once and not retried until the next
    // Init. The path is returned even then, and the caller's own write has to report the error.
    folder.made = true;
    std::error_code ec;
    fs::create_directories(folder.path, ec);
    if (ec) Log::Warning(std::string("Cannot create the ") + what + " folder " + folder.path + ": " + ec.message());
  }
  return folder.path;
}

}  // namespace

void Folders::Init(const std::string& appId, const std::string& dataDir, const std::string& cacheDir,
                   const std::string& picturesDir) {
  gFolders             = FolderState{};
  gFolders.initialised = true;
  // The application id separates programs under the data and cache bases; the pictures folder is
  // shared and gets none.
  gFolders.data.path     = Chosen(dataDir, BaseDir("XDG_DATA_HOME", ".local/share") + "/" + appId);
  gFolders.cache.path    = Chosen(cacheDir, BaseDir("XDG_CACHE_HOME", ".cache") + "/" + appId);
  gFolders.pictures.path = Chosen(picturesDir, PicturesDir());
}

const std::string& Folders::data() { return Use(gFolders.data, "data"); }
const std::string& Folders::cache() { return Use(gFolders.cache, "cache"); }
const std::string& Folders::pictures() { return Use(gFolders.pictures, "pictures"); }
// Skips Use, so nothing is created or logged; before the first Init the path is empty.
const std::string& Folders::dataPath() { return gFolders.data.path; }

void Folders::Persist() {
#ifdef __EMSCRIPTEN__
  // The page may leave this hook undefined, and then the call does nothing.
  EM_ASM({ if (Module.persistFolders) Module.persistFolders(); });
#endif
}

}  // namespace engine
