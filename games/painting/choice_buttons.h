// The buttons of the stickers and backgrounds panels. Both act on a tap (tap_tracker.h) and
// reach the painting's controller through their static controller.
#pragma once
#include "engine/core/handle.h"
#include "games/painting/tap_button.h"

namespace engine {
class Image;
}

namespace Paint {

class Controller;

// Places a sticker of its own picture on a tap.
class StickerButton : public TapButton {
  ENGINE_COMPONENT(StickerButton)
 public:
  engine::Handle<engine::Image> image;  // this object's, taken at start

  static inline engine::Handle<Controller> controller;

 protected:
  void Start() override;
  void OnTap() override;
};

// Puts its own picture and colour behind the canvas on a tap.
class BackgroundButton : public TapButton {
  ENGINE_COMPONENT(BackgroundButton)
 public:
  engine::Handle<engine::Image> image;  // this object's, taken at start

  static inline engine::Handle<Controller> controller;

 protected:
  void Start() override;
  void OnTap() override;
};

}  // namespace Paint
