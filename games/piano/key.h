// One key of the piano, a UI element: pressing it lights its highlight, dips the key ("Key_Anim")
// and tells the controller; letting go dims the highlight again. While locked (during the
// reward playback) presses do nothing, but a release still dims it.
//
// When it starts the key records its place on the main camera's world in the controller's
// keyPositions, at the end of its first frame (once the canvas is laid out).
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Piano {

class Controller;

class Key : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
  ENGINE_COMPONENT(Key)
 public:
  static constexpr const char* kAnimState = "Key_Anim";  // the dip of a press or a playback

  static inline engine::Handle<Controller> controller;  // set by the controller's start

  engine::Handle<engine::Image>    keyImage;   // its own image, coloured by Initialize
  engine::Handle<engine::Image>    highlight;  // the image of its first child
  engine::Handle<engine::Animator> anim;       // its animation controller
  bool  locked       = false;
  int   id           = -1;
  float initialAlpha = 64;  // replaced at start by the highlight's own alpha

  // Its id (the index in the controller's keys) and the colour of its image.
  void Initialize(int id, engine::Color colour);
  void KeyDown();      // a press on the key
  void KeyUp();        // the press let go
  void KeyPlayback();  // plays Key_Anim, as the reward playback does

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine RecordPosition();
};

}  // namespace Piano
