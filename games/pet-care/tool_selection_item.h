// A tool-bar button: a round image with the tool's icon as its first child. Only the current
// step's button is active (fully opaque); the others are dimmed and ignore the pointer.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Image;
}

namespace Tamagochi {

class Controller;

class ToolSelectionItem : public engine::Component,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler,
                          public engine::BeginDragHandler {
  ENGINE_COMPONENT(ToolSelectionItem)
 public:
  static constexpr float kInactiveAlpha = 0.7f;

  static inline engine::Handle<Controller> controller;

  engine::Handle<engine::Image> thisImage;   // taken from its own object when created
  engine::Handle<engine::Image> childImage;  // its first child's, taken when created

  bool active() const { return active_; }
  void SetActive(bool value);  // also tints both images: alpha 1 active, 0.7 not

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;

 protected:
  void Awake() override;

 private:
  bool active_ = false;
};

}  // namespace Tamagochi
