// One icon of the washing tool bar. The controller selects the icon of the stage that begins
// and unselects the one whose stage is done; each plays its own state on the icon's animator
// (the scene's: a pop and a glow ring for the working tool, a tick for a finished one).
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class AudioClip;
}  // namespace engine

namespace Washing {

class Tool : public engine::Component {
  ENGINE_COMPONENT(Tool)
 public:
  engine::Handle<engine::Animator>   animControl;
  std::string                        selectAnimation   = "Select";
  std::string                        unselectAnimation = "Unselect";
  std::string                        idleAnimation     = "Idle";  // waiting its turn, as a new game finds it
  std::shared_ptr<engine::AudioClip> selectSound;                 // played with the select animation

  void Select();
  void Unselect();
  // Back to the waiting look, for a game started again.
  void Reset();

 private:
  void Play(const std::string& state);
};

}  // namespace Washing
