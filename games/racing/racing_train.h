// One of the two racing trains: every frame it moves right by speed x frame time. The controller
// sets the speeds; a train knows the race's controller only to be found by it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Racing {

class Controller;

class RacingTrain : public engine::Component {
  ENGINE_COMPONENT(RacingTrain)
 public:
  static inline engine::Handle<Controller> controller;  // set when the race's controller is created

  float speed = 0;  // world units a second; the scene gives the starting value

 protected:
  void Update() override;
};

}  // namespace Racing
