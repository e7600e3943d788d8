// Every visible change of scene goes through here: the screen is covered by a short fade to a
// solid colour, the new scene is loaded in single mode while covered, and uncovered once the load
// has completed.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "frame/singleton.h"

class SceneOperation;

class Transition : public Singleton<Transition> {
  ENGINE_COMPONENT(Transition)
 public:
  engine::Color fadeColor{1, 1, 1, 1};  // the covering colour; its alpha is forced to 1
  engine::Color fadeColor1;             // fadeColor with alpha 0: uncovered
  bool          canUseTransitions = false;

  // Changes to the named scene; returns at once, the change completes over the next frames.
  // A request while the screen is still covering replaces the scene to load; one made after the
  // load, while uncovering, is carried out once the screen is uncovered. Either way the latest
  // request wins, and one naming the scene just loaded is dropped, so a double tap loads once.
  // False when nothing will change (an unknown scene): the caller must not act as if it did.
  bool GoToScene(const std::string& scene);
  // Uncovers the screen; attached to the load by GoToScene.
  void LoadSceneFadeCompleted(const SceneOperation& ao);

  bool changing() const { return changing_; }  // from GoToScene until the screen is uncovered

 protected:
  void OnAwakeCallback() override;

 private:
  void Begin();
  void Uncovered();

  bool        changing_    = false;
  bool        loadStarted_ = false;  // the load of target_ is under way or done; uncovering
  std::string target_;               // the scene this change loads
  std::string pending_;              // asked for while uncovering; empty when none
};
