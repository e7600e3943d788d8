// One number button of the sums game: a press answers the sum with its value. Unless the scene
// sets them, the value is the button's place among its siblings and the label the first text
// under it; the label shows the value.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace Sums {

class Controller;

class Number : public engine::Component {
  ENGINE_COMPONENT(Number)
 public:
  int                          value = -1;  // -1: the button's index among its siblings
  engine::Handle<engine::Text> text;        // none: the first text label among its children

  static inline engine::Handle<Controller> controller;  // set by the controller when it starts

  // Bound to the button's press: answers the sum with value.
  void ButtonCallback();

 protected:
  void Start() override;
};

}  // namespace Sums
