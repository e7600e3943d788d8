/*
 * Fills Main's sound fields by asset name: single effects from one folder, and numbered narrations
 * gathered until a number has no file.
 */
#include "frame/shared_sounds.h"

#include <string>

#include "engine/platform/resources.h"
#include "frame/main.h"

namespace {

Main::Clip Effect(const char* name) { return engine::Resources::LoadClip(std::string("Sounds/") + name); }

// Every clip prefix1, prefix2, ... of the first language's folder, up to the first gap.
std::vector<Main::Clip> Numbered(const char* prefix) {
  // The folder follows the first entry of Languages, here "Narrations/br/", so reordering that
  // list changes where the voices are looked for.
  const std::string folder = "Narrations/" + std::string(Main::Languages[0]) + "/";
  std::vector<Main::Clip> clips;
  for (int i = 1;; ++i) {
    const std::string name = folder + prefix + std::to_string(i);
    // With endLevel1, endLevel2 and endLevel4 present, the search stops at 3 and never reaches 4.
    // A file that exists but gives no clip is skipped without ending it.
    if (engine::Resources::FindFile(name, {".ogg", ".wav"}).empty()) break;
    if (auto clip = engine::Resources::LoadClip(name)) clips.push_back(clip);
  }
  return clips;
}

}  // namespace

void LoadSharedSounds(Main& main) {
  main.scorePointsSound  = Effect("scorePointsSound");
  main.goodAnswer        = Effect("goodAnswer");
  main.wrongAnswer       = Effect("wrongAnswer");
  main.levelUp           = Effect("levelUp");
  main.crowd             = Effect("crowd");
  main.coins             = Effect("coins");
  main.clickButtonMenu   = Effect("clickButtonMenu");
  main.endLevelVoice     = Numbered("endLevel");
  main.congratLevelVoice = Numbered("congrat");
}
