// One piece in the scrolling list. It shows its part of the chosen picture, cut through its own
// shape, and takes its place in the list at random when it starts.
//
// A press on it waits four frames: if the finger has by then moved at least as far sideways as
// up or down, the piece leaves the list under the finger (the controller drags it); otherwise
// the gesture is the list's to scroll, and the piece stays.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Image;
class Sprite;
class Texture;
}  // namespace engine

namespace Puzzle {

class Controller;

class PiecesMenuItem : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
  ENGINE_COMPONENT(PiecesMenuItem)
 public:
  static inline engine::Handle<Controller> controller;
  static constexpr int kDecisionFrame = 4;  // the frame of the press that decides

  int                              left = 0, bottom = 0;  // the piece's rectangle in the picture, pixels
  int                              id = 0;
  int                              width = 0, height = 0;  // of its shape, pixels
  std::shared_ptr<engine::Sprite>  spr;                    // its part of the picture
  std::shared_ptr<engine::Texture> tex;
  engine::Handle<engine::Image>    img;                    // its own image: the piece's shape
  engine::Vec2                     pointerDownPos;         // screen point
  bool                             draging  = false;
  int                              dragStep = -1;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent&) override {}  // a release on the list does nothing

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Puzzle
