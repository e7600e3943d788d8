// The persistent congratulation overlay: each time a level raises OnCongrats it plays, on its
// animation controller, the state of the level's host character (the host cheering with a star
// burst, in and out of the screen). The cheer's narration is Main's.
#pragma once
#include <string>

#include "engine/core/handle.h"
#include "frame/singleton.h"

namespace engine {
class Animator;
}
class Level;

class Congratulations : public Singleton<Congratulations> {
  ENGINE_COMPONENT(Congratulations)
 public:
  engine::Handle<engine::Animator> areaAnimControl;  // the overlay's controller
  std::string pimsyAnimation  = "Pimsy";   // its state for each host
  std::string gandleAnimation = "Gandle";
  std::string varrowAnimation = "Varrow";

  void OnStartLevel(Level* level);     // nothing
  void OnCongratsLevel(Level* level);  // the host's cheer, unless the level turned it off
  void OnScoreLevel(Level* level);     // nothing

 protected:
  void OnAwakeCallback() override;
};
