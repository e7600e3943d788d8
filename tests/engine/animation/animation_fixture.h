// A headless engine plus what the animation tests share: a component that writes down the
// clip events it receives, and small clip builders.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "tests/engine/engine_fixture.h"

namespace animation_test {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEventArg;
using engine::Animator;
using engine::GameObject;

// Writes every event as "name" or "name:arg"; answers only the names it is told to.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
  ENGINE_COMPONENT(EventLog)
 public:
  std::vector<std::string> heard;
  std::string              only;  // empty: every name

  bool OnAnimationEvent(const std::string& name, const AnimationEventArg& arg) override {
    if (!only.empty() && name != only) return false;
    std::string line = name;
    if (arg.IsString()) line += ":" + arg.String();
    if (arg.IsInt()) line += ":" + std::to_string(arg.Int());
    if (arg.IsFloat()) line += ":" + std::to_string(arg.Float());
    heard.push_back(line);
    return true;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& h : heard) n += h == name;
    return n;
  }
};

// A clip of length seconds moving position.x linearly from 0 to 10 * length, so x reads as
// ten times the clip time.
inline std::shared_ptr<AnimationClip> Ramp(const std::string& name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetCurve("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, length, 10 * length));
  clip->SetLength(length);
  clip->loop = loop;
  return clip;
}

// Events "start" at 0, "mid" halfway and "end" at the clip's end.
inline std::shared_ptr<AnimationClip> Marked(const std::string& name, float length, bool loop) {
  auto clip = Ramp(name, length, loop);
  clip->AddEvent(0, "start");
  clip->AddEvent(length / 2, "mid");
  clip->AddEvent(length, "end");
  return clip;
}

class AnimationFixture : public EngineFixture {
 protected:
  // An object with an EventLog and an Animator.
  Animator* MakeAnimated(const char* name = "Animated") {
    GameObject* o = GameObject::Create(name);
    log_          = o->AddComponent<EventLog>();
    return o->AddComponent<Animator>();
  }
  float X(const GameObject& o) const { return o.transform().localPosition().x; }

  EventLog* log_ = nullptr;
};

}  // namespace animation_test
