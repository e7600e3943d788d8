// A state machine of clips on one object: named states (a clip, a speed, loop or once), a
// default state, and transitions tested against parameters and triggers.
//
//   auto* a = door->AddComponent<engine::Animator>();
//   a->AddState("Closed", closedClip);
//   a->AddState("Opening", openClip).loop = false;
//   a->AddTransition("Closed", "Opening").WhenTrigger("Open");
//   a->SetTrigger("Open");
//
// Each Update moves the current state by Time::deltaTime (or the unscaled delta with
// UpdateMode::UnscaledTime, for UI that moves while the game is paused) times speed and the
// state's speed. Transitions switch at once, with no blending: one without an exit time fires
// as soon as its conditions hold; one with an exit time fires at the exact point of the state
// where it becomes due, and the rest of the frame's time runs in the new state. Any-state
// transitions are tried before the current state's own, each group in the order added; the
// earliest due wins. Triggers stay set until a transition testing them fires.
//
// Clip events are delivered to the object's AnimationEventReceiver components, then to
// animationEvent listeners, once per pass (see clip_playback.h). A once state holds its last
// frame; its normalized time runs on past 1. An Animator switched off (or on an inactive
// object) stops; switched on again it restarts at its default state with its triggers cleared
// (keepStateOnDisable keeps both). A destroyed child is simply no longer written.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_parameters.h"
#include "engine/animation/animator_transition.h"
#include "engine/animation/clip_playback.h"
#include "engine/animation/own_event.h"
#include "engine/animation/update_mode.h"
#include "engine/core/component.h"

namespace engine {

class AnimationClip;

struct AnimatorState {
  std::string                          name;
  std::shared_ptr<const AnimationClip> clip;
  float                                speed = 1;      // 0 and above
  bool                                 loop  = false;  // the clip's own flag unless changed
};

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  // States and transitions. References stay valid as more are added. A null clip is an
  // empty state of no length.
  AnimatorState&      AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip);
  void                SetDefaultState(const std::string& name);  // the first state added unless set
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to);  // from a named state
  AnimatorTransition& AddAnyStateTransition(const std::string& to);
  AnimatorState*      FindState(const std::string& name);
  bool                HasState(const std::string& name) const;

  // Parameters.
  void  SetInteger(const std::string& name, int value) { parameters_.SetInteger(name, value); }
  int   GetInteger(const std::string& name) const { return parameters_.GetInteger(name); }
  void  SetFloat(const std::string& name, float value) { parameters_.SetFloat(name, value); }
  float GetFloat(const std::string& name) const { return parameters_.GetFloat(name); }
  void  SetBool(const std::string& name, bool value) { parameters_.SetBool(name, value); }
  bool  GetBool(const std::string& name) const { return parameters_.GetBool(name); }
  void  SetTrigger(const std::string& name) { parameters_.SetTrigger(name); }
  void  ResetTrigger(const std::string& name) { parameters_.ResetTrigger(name); }
  bool  IsTriggerSet(const std::string& name) const { return parameters_.IsTriggerSet(name); }

  // Switches to state now, normalizedTime into its clip, and writes that pose at once; its
  // events from that point on fire as it plays. An unknown state is a warning.
  void Play(const std::string& state, float normalizedTime = 0);
  // Moves the animator by seconds now, as its Update does (tools, tests).
  void Advance(float seconds);

  const std::string& currentStateName() const;  // "" until a state has started
  bool               IsInState(const std::string& name) const { return current_ >= 0 && currentStateName() == name; }
  float              normalizedTime() const;     // passes of the current clip, 0 before any state
  float              stateTime() const;          // seconds into the current clip (wrapped, held at the end)
  bool               finished() const;           // the current state is a once state at its end

  AnimatorUpdateMode updateMode         = AnimatorUpdateMode::Normal;
  float              speed              = 1;
  bool               keepStateOnDisable = false;

  OwnEvent<const std::string&>    stateEntered;    // a state started (name)
  OwnEvent<const std::string&>    clipFinished;    // a once state reached its end (name)
  OwnEvent<const AnimationEvent&> animationEvent;  // every clip event, after the receivers

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Due {
    int    transition = -1;
    double at         = 0;  // play-head seconds where it fires
  };

  int  IndexOf(const std::string& name) const;
  void Resolve();                  // transition names to state indices
  bool Alive() const;
  bool Enter(int state, double normalizedTime);
  bool MoveTo(double position);    // false when a handler changed the animator or its object
  Due  NextDue(double from, double to) const;
  bool ExitPoint(float exitTime, double from, double to, double& at) const;
  bool OnClipEvent(const AnimationEvent& e, unsigned generation);
  void WarnOnce(const std::string& text);

  std::deque<AnimatorState>      states_;
  std::deque<AnimatorTransition> transitions_;
  std::vector<int>               fromIndex_, toIndex_;  // per transition; -1: any / unknown
  bool                           resolved_ = false;
  std::string                    defaultState_;
  AnimatorParameters             parameters_;
  ClipPlayback                   playback_;
  int                            current_        = -1;
  unsigned                       generation_     = 0;  // counts state entries
  bool                           finishReported_ = false;
  bool                           needsReset_     = false;
  std::vector<std::string>       warned_;
};

}  // namespace engine
