// The splash sequence of the first scene: full-screen panels shown one after another, each
// emerging from its own colour, holding with its sound, and covered by its colour again; after
// the last one the lobby opens. The fade singleton's standard image does the covering, so the
// sequence advances only through the end of each panel's fade. A player who has been here before
// (a saved record was found at start) skips to the lobby with a tap or click.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class AudioClip;
}

namespace Menu {

// One panel: what is shown, how long, over which colour, with which sound.
struct SplashSetup {
  engine::Handle<engine::GameObject> panel;                  // template of the panel, kept switched off
  float                              fadeDuration  = 0.5f;   // seconds to emerge and to be covered
  float                              panelDuration = 1;      // the hold is this + 2 x fadeDuration
  engine::Color                      panelColor{1, 1, 1, 1}; // faded in from and out to
  std::shared_ptr<engine::AudioClip> panelSound;             // played once the panel is fully visible
};

class Splash : public engine::Component {
  ENGINE_COMPONENT(Splash)
 public:
  std::vector<SplashSetup>           panels;        // shown in this order
  engine::Handle<engine::GameObject> panelsParent;  // where panels are created; none: this object
  engine::Handle<engine::GameObject> lastSplash;    // the panel shown now, or none

  // Shows panel i, or leaves for the lobby when there is none.
  void ShowSplash(int i);
  // Seconds the panels take before the lobby is asked for.
  float TotalDuration() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool leaving_ = false;  // on the way to the lobby
};

}  // namespace Menu
