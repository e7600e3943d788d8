// A sticker placed over the painting. A press selects it: its actions (the close button and the
// resize handle) show, and it stays selected until timer seconds pass without an interaction.
// While selected it follows a drag, and the handle resizes it, keeping its picture's shape and
// never below kMinimumSide reference pixels on either side. A resize turns painting off until it
// ends, also when the selection runs out in the middle of it.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace Paint {

class Controller;

class Sticker : public engine::Component,
                public engine::PointerDownHandler,
                public engine::BeginDragHandler,
                public engine::DragHandler {
  ENGINE_COMPONENT(Sticker)
 public:
  static constexpr float kMinimumSide = 100;  // reference pixels

  engine::Handle<engine::GameObject>    actions;  // close button and resize handle
  engine::Handle<engine::Image>         image;
  bool                                  selected = false;
  engine::Handle<engine::RectTransform> rT;
  engine::RoutineHandle                 routine;  // the selection timer
  float                                 aspectRatio = 1;  // width / height of its picture
  float                                 timer  = 2;  // seconds a selection lasts untouched
  float                                 _timer = 0;  // seconds since the last interaction
  engine::Vec2                          offset;      // screen offset from the pointer while moved
  engine::Vec2                          start;       // screen position when a resize began

  static inline engine::Handle<Controller> controller;

  // Shows the picture at the rectangle's height in the picture's shape, and selects.
  void SetImage(std::shared_ptr<engine::Sprite> sprite);
  void Select();    // or, when already selected, starts its countdown again
  void Unselect();
  void CloseCallback();  // the close button: removed from the painting
  void ResizeStart();
  void ResizeDrag(engine::Vec2 pointer);  // pointer: screen pixels
  void ResizeEnd();
  bool resizing() const { return resizing_; }

  engine::Vec2 screenPosition() const;  // its pivot on the screen
  void         SetScreenPosition(engine::Vec2 screen);

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine SelectionTimer();
  float           CanvasScale() const;  // screen pixels per reference pixel

  bool resizing_ = false;
  bool moving_   = false;
};

// The resize handle's drag, handed to its sticker.
class StickerResize : public engine::Component,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
  ENGINE_COMPONENT(StickerResize)
 public:
  engine::Handle<Sticker> sticker;

  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  // Hidden mid-drag (the selection ran out, the sticker went): the resize ends here.
  void OnDisable() override;
};

}  // namespace Paint
