// The buttons of the stickers and backgrounds panels. Both act on a tap (tap_tracker.h) and
// reach the painting's controller through their static controller.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"
#include "games/painting/tap_tracker.h"

namespace engine {
class Image;
}

namespace Paint {

class Controller;

// Places a sticker of its own picture on a tap.
class StickerButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
  ENGINE_COMPONENT(StickerButton)
 public:
  engine::Handle<engine::Image> image;  // this object's, taken at start
  TapTracker                    tap;

  static inline engine::Handle<Controller> controller;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void Start() override;
};

// Puts its own picture and colour behind the canvas on a tap.
class BackgroundButton : public engine::Component,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler {
  ENGINE_COMPONENT(BackgroundButton)
 public:
  engine::Handle<engine::Image> image;  // this object's, taken at start
  TapTracker                    tap;

  static inline engine::Handle<Controller> controller;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void Start() override;
};

}  // namespace Paint
