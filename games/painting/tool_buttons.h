// The painting's tool buttons. A brush button acts as soon as it is pressed; colour and stamp
// buttons act on a tap (tap_tracker.h). Each reaches the painting's controller through its
// static controller, set when the controller is created, and keeps the one of its kind that
// looks selected in lastSelected.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handlers.h"
#include "games/painting/brush.h"
#include "games/painting/tap_button.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Texture;
}  // namespace engine

namespace Paint {

class Controller;

class BrushButton : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(BrushButton)
 public:
  Brush                              brush;
  engine::Handle<engine::Animator>   animator;  // none: the one on this object
  engine::Handle<engine::GameObject> outline;   // shown while selected

  static inline engine::Handle<Controller>  controller;
  static inline engine::Handle<BrushButton> lastSelected;

  // Becomes the selected brush: the controller paints with it, "Select" plays, the outline shows.
  void Select();
  // The selected brush button, if any, plays "Unselect" and hides its outline.
  static void Unselect();

  void OnPointerDown(const engine::PointerEvent& e) override;

 protected:
  void Awake() override;
};

class ColorButton : public TapButton {
  ENGINE_COMPONENT(ColorButton)
 public:
  engine::Color                 color{1, 1, 1, 1};  // copied from the image's colour when created
  engine::Handle<engine::Image> image;              // none: the one on this object
  engine::Handle<engine::Image> selection;          // enabled while selected

  static inline engine::Handle<Controller>  controller;
  static inline engine::Handle<ColorButton> lastSelected;

  void        Select();
  static void Unselect();

 protected:
  void Awake() override;
  void OnTap() override;
};

class StampButton : public TapButton {
  ENGINE_COMPONENT(StampButton)
 public:
  static constexpr engine::Color kSelectedColor{0.5f, 0.86f, 0.93f, 1};

  engine::Handle<engine::Image>    image;    // none: the one on this object
  std::shared_ptr<engine::Texture> subText;  // the image's sprite cut out, made at start

  static inline engine::Handle<Controller>  controller;
  static inline engine::Handle<StampButton> lastSelected;

  // The controller prints this stamp; the button turns light blue.
  void        Select();
  static void Unselect();

 protected:
  void Awake() override;
  void Start() override;
  void OnTap() override;
};

}  // namespace Paint
