// A switch from one animator state (or from any state) to another when all its conditions
// hold, optionally no earlier than an exit time of the state it leaves. Built fluently:
//   animator->AddTransition("Idle", "Open").WhenTrigger("Open");
//   animator->AddTransition("Open", "Shown").AtExitTime(1);
//   animator->AddAnyStateTransition("Stage2").WhenIntEquals("Stage", 2);
#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator_parameters.h"

namespace engine {

enum class ConditionKind {
  Trigger,       // the trigger is set (and is consumed when the transition fires)
  BoolTrue, BoolFalse,
  IntEquals, IntNotEqual, IntGreater, IntLess,
  FloatGreater, FloatLess,
};

struct AnimatorCondition {
  ConditionKind kind = ConditionKind::Trigger;
  std::string   parameter;
  float         threshold = 0;  // float conditions
  int           value     = 0;  // int conditions

  bool Holds(const AnimatorParameters& p) const;
};

struct AnimatorTransition {
  std::string                    from;  // empty: from any state
  std::string                    to;
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the state's normalized time reaches it.
  // For a looping state and an exit time below 1 that is each pass from that fraction on;
  // otherwise the total normalized time (2.5: two and a half passes).
  bool  hasExitTime = false;
  float exitTime    = 1;
  bool  canTransitionToSelf = false;  // from any state: may restart the state it leads to

  AnimatorTransition& WhenTrigger(std::string trigger);
  AnimatorTransition& WhenBool(std::string name, bool value = true);
  AnimatorTransition& WhenIntEquals(std::string name, int value);
  AnimatorTransition& WhenIntNotEqual(std::string name, int value);
  AnimatorTransition& WhenIntGreater(std::string name, int value);
  AnimatorTransition& WhenIntLess(std::string name, int value);
  AnimatorTransition& WhenFloatGreater(std::string name, float value);
  AnimatorTransition& WhenFloatLess(std::string name, float value);
  AnimatorTransition& AtExitTime(float normalized);
  AnimatorTransition& ToSelf(bool allowed = true);

  bool ConditionsHold(const AnimatorParameters& p) const;  // every condition (none: true)
  void ConsumeTriggers(AnimatorParameters& p) const;       // resets the triggers it tests
};

}  // namespace engine
