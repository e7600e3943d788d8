/*
 * Builds transitions and tests them against an animator's parameters. Each When call appends one
 * condition and returns the same transition, so calls can be chained. Animator checks
 * ConditionsHold while looking for a due transition and calls ConsumeTriggers only for the one
 * that fires; testing alone changes no parameter.
 */
#include "engine/animation/animator_transition.h"

#include <algorithm>

namespace engine {

// Int kinds compare with value and float kinds with threshold. Unset parameters read 0 or false,
// so BoolFalse, or IntLess with 1, holds for a name nobody has set.
bool AnimatorCondition::Holds(const AnimatorParameters& p) const {
  switch (kind) {
    case ConditionKind::Trigger: return p.IsTriggerSet(parameter);
    case ConditionKind::BoolTrue: return p.GetBool(parameter);
    case ConditionKind::BoolFalse: return !p.GetBool(parameter);
    case ConditionKind::IntEquals: return p.GetInteger(parameter) == value;
    case ConditionKind::IntNotEqual: return p.GetInteger(parameter) != value;
    case ConditionKind::IntGreater: return p.GetInteger(parameter) > value;
    case ConditionKind::IntLess: return p.GetInteger(parameter) < value;
    // Both float tests are strict: at exactly the threshold neither holds.
    case ConditionKind::FloatGreater: return p.GetFloat(parameter) > threshold;
    case ConditionKind::FloatLess: return p.GetFloat(parameter) < threshold;
  }
  return false;
}

namespace {

// The braces follow the field order of AnimatorCondition. Callers fill only the number their kind
// reads and leave the other at 0.
AnimatorTransition& Add(AnimatorTransition& t, ConditionKind kind, std::string name, float threshold, int value = 0) {
  t.conditions.push_back({kind, std::move(name), threshold, value});
  return t;
}

}  // namespace

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string trigger) {
  return Add(*this, ConditionKind::Trigger, std::move(trigger), 0);
}
AnimatorTransition& AnimatorTransition::WhenBool(std::string name, bool value) {
  return Add(*this, value ? ConditionKind::BoolTrue : ConditionKind::BoolFalse, std::move(name), 0);
}
AnimatorTransition& AnimatorTransition::WhenIntEquals(std::string name, int value) {
  return Add(*this, ConditionKind::IntEquals, std::move(name), 0, value);
}
AnimatorTransition& AnimatorTransition::WhenIntNotEqual(std::string name, int value) {
  return Add(*this, ConditionKind::IntNotEqual, std::move(name), 0, value);
}
AnimatorTransition& AnimatorTransition::WhenIntGreater(std::string name, int value) {
  return Add(*this, ConditionKind::IntGreater, std::move(name), 0, value);
}
AnimatorTransition& AnimatorTransition::WhenIntLess(std::string name, int value) {
  return Add(*this, ConditionKind::IntLess, std::move(name), 0, value);
}
AnimatorTransition& AnimatorTransition::WhenFloatGreater(std::string name, float value) {
  return Add(*this, ConditionKind::FloatGreater, std::move(name), value);
}
AnimatorTransition& AnimatorTransition::WhenFloatLess(std::string name, float value) {
  return Add(*this, ConditionKind::FloatLess, std::move(name), value);
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalized) {
  hasExitTime = true;
  // A negative time is raised to 0, which is due as soon as the conditions hold.
  exitTime    = std::max(0.0f, normalized);
  return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

bool AnimatorTransition::ConditionsHold(const AnimatorParameters& p) const {
  return std::all_of(conditions.begin(), conditions.end(), [&](const AnimatorCondition& c) { return c.Holds(p); });
}

// With two trigger conditions both must be set before the transition fires, and both are reset
// here; until then a lone one stays set.
void AnimatorTransition::ConsumeTriggers(AnimatorParameters& p) const {
  for (auto& c : conditions)
    if (c.kind == ConditionKind::Trigger) p.ResetTrigger(c.parameter);
}

}  // namespace engine
