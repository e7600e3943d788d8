// Cooked assets, loaded by folder and name. Names are paths under the cooked tree without the
// extension ("UI/play", "Narrations/br/hello"). Loaded assets are cached and shared; a missing
// one is a warning naming it and a null result.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;
class Sprite;
class AudioClip;

class Resources {
 public:
  static void               SetRoot(const std::string& folder);
  static const std::string& root();
  // The file for a name: the first existing one of the given extensions, or empty.
  static std::string        FindFile(const std::string& name, const std::vector<std::string>& extensions);

  static std::shared_ptr<Texture>   LoadTexture(const std::string& name);  // PNG
  // The whole texture as a sprite, pivot at its centre unless given, 100 pixels per unit.
  static std::shared_ptr<Sprite>    LoadSprite(const std::string& name, Vec2 pivot = {0.5f, 0.5f});
  static std::shared_ptr<AudioClip> LoadClip(const std::string& name);     // OGG or WAV
  // Every clip directly inside a folder, sorted by name.
  static std::vector<std::shared_ptr<AudioClip>> LoadAllClips(const std::string& folder);
  static std::optional<std::string> LoadText(const std::string& name);     // .json, .txt, .xml

  static void UnloadAll();  // drops the caches (shut-down, tests)
  // Drops every cached asset nothing else holds any more, so a scene's own pictures and sounds
  // go with it while shared ones stay; the number dropped. Run after each scene change.
  static int  UnloadUnused();
};

}  // namespace engine
