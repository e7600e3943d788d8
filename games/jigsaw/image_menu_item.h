// One picture of the selection menu: a press chooses it, and its frame shows it is chosen.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Image;
}

namespace Puzzle {

class Controller;

class ImageMenuItem : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(ImageMenuItem)
 public:
  static inline engine::Handle<Controller> controller;

  engine::Handle<engine::Image> myImage;     // its own image: the selection frame
  engine::Handle<engine::Image> childImage;  // its first child's: the picture

  void OnPointerDown(const engine::PointerEvent& e) override;

 protected:
  void Awake() override;
};

}  // namespace Puzzle
