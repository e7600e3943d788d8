// Resources: finding files under the cooked tree, clips and texts. Textures and sprites are
// loaded by the renderer's side (engine/render/resources_texture.cpp).
#include "engine/platform/resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/resource_cache.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Kept without trailing slashes; while it is empty, names resolve against the working directory.
std::string gRoot;

const std::vector<std::string> kClipExtensions = {".ogg", ".wav"};
const std::vector<std::string> kTextExtensions = {".json", ".txt", ".xml"};

// Names are relative paths that stay inside the root.
bool InsideRoot(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  // Compares whole path parts, so "a..b" is accepted while "a/../b" is refused even though it
  // would end up inside the root.
  for (const fs::path& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

// Tells a refused name from one that was not found, so callers add their own "missing" warning
// only for the second.
struct Lookup {
  bool        refused = false;  // already warned
  std::string path;             // empty: nothing found
};

// The order of the extensions is the priority: with both hello.ogg and hello.wav present, a clip
// lookup for "hello" gives the .ogg. The extension is appended to the name, not swapped in, so
// "v1.2" looks for "v1.2.ogg".
Lookup Locate(const std::string& name, const std::vector<std::string>& extensions) {
  if (!InsideRoot(name)) {
    Log::Warning("Asset name refused (outside the assets folder): " + name);
    return {true, {}};
  }
  for (const std::string& ext : extensions) {
    fs::path        path = fs::path(gRoot) / (name + ext);
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return {false, path.string()};
  }
  return {};
}

// A lone "/" is kept, because removing it would turn the file system's root into an empty path.
std::string WithoutTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

void Resources::SetRoot(const std::string& folder) {
  std::string root = WithoutTrailingSlashes(folder);
  // The trimmed forms are compared, so going from "assets" to "assets/" keeps the cache.
  if (root != gRoot) detail::ClearCache();  // cached names belong to the old tree
  gRoot = root;
  std::error_code ec;
  if (!fs::is_directory(gRoot, ec)) Log::Warning("Assets folder not found: " + gRoot);
}

const std::string& Resources::root() { return gRoot; }

std::string Resources::FindFile(const std::string& name, const std::vector<std::string>& extensions) {
  return Locate(name, extensions).path;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& name) {
  // The "clip:" prefix keeps a clip apart from another kind of asset with the same name, which is
  // what makes the cast from the untyped slot below valid.
  std::shared_ptr<void>& slot = detail::CacheSlot("clip:" + name);
  if (slot) return std::static_pointer_cast<AudioClip>(slot);
  Lookup found = Locate(name, kClipExtensions);
  if (found.refused) return nullptr;
  if (found.path.empty()) {
    Log::Warning("Missing clip: " + name);
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip = AudioClip::Load(found.path, name);
  // A failed load leaves the slot empty, so the next call tries the file again.
  if (clip) slot = clip;
  return clip;
}

std::vector<std::shared_ptr<AudioClip>> Resources::LoadAllClips(const std::string& folder) {
  std::string prefix = WithoutTrailingSlashes(folder);
  // Both "/" and an empty folder name mean the root itself; cleared here, it skips the check that
  // would refuse a leading slash.
  if (prefix == "/") prefix.clear();
  if (!prefix.empty() && !InsideRoot(prefix)) {
    Log::Warning("Asset folder refused (outside the assets folder): " + folder);
    return {};
  }
  std::error_code     ec;
  // The error code form reports a missing folder through ec instead of throwing.
  fs::directory_iterator it(fs::path(gRoot) / prefix, ec);
  if (ec) {
    Log::Warning("Missing clip folder: " + folder);
    return {};
  }
  std::set<std::string> stems;  // sorted; a stem with both formats loads once
  for (const fs::directory_entry& entry : it) {
    if (!entry.is_regular_file(ec)) continue;
    std::string ext = entry.path().extension().string();
    if (ext == ".ogg" || ext == ".wav") stems.insert(entry.path().stem().string());
  }
  std::vector<std::shared_ptr<AudioClip>> clips;
  // Goes through LoadClip so that these clips share the cache with single loads; a clip that fails
  // to load is left out of the result.
  for (const std::string& stem : stems)
    if (auto clip = LoadClip(prefix.empty() ? stem : prefix + "/" + stem)) clips.push_back(std::move(clip));
  return clips;
}

// Texts are not cached: each call reads the file again and returns its own copy.
std::optional<std::string> Resources::LoadText(const std::string& name) {
  Lookup found = Locate(name, kTextExtensions);
  if (found.refused) return std::nullopt;
  if (found.path.empty()) {
    Log::Warning("Missing text: " + name);
    return std::nullopt;
  }
  // Binary mode keeps the bytes as they are, with no line-ending conversion.
  std::ifstream in(found.path, std::ios::binary);
  if (!in) {
    Log::Warning("Text not readable: " + name + " (" + found.path + ")");
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the cache's own pointers go; an asset still held elsewhere lives on, and a later load makes
// a second copy of it.
void Resources::UnloadAll() { detail::ClearCache(); }

int Resources::UnloadUnused() { return detail::DropUnused(); }

}  // namespace engine
