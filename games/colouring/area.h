// One area of a colouring picture: a UI image shaped like the area, in its finished colours,
// with its number marker as a child. A paintable area starts invisible with its number shown
// and takes touches only where its picture is opaque, so a touch on its transparent parts
// reaches the area below; pressed with the picture's chosen colour, it shows itself in its
// colours with a burst of stars. An area that is not paintable (the outlines) is part of the
// picture from the start and takes no touches.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Areas {

class Draw;

class Area : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(Area)
 public:
  static constexpr float kAlphaThreshold = 0.5f;  // the least alpha of a point that takes a touch
  static constexpr int   kStars          = 42;    // the burst at the touch

  int                                colorId   = 0;     // colour index in the picture's palette
  bool                               paintable = true;
  engine::Handle<engine::Image>      image;             // its own image when not set
  engine::Handle<engine::GameObject> button;            // the number marker, hidden when coloured
  engine::Handle<engine::Text>       text;              // the number: the first label among its children
  bool                               painted = false;

  // The pointer went down on the area at screen (pixels): colours it when it is not coloured
  // yet and the picture's chosen colour is its own; anything else does nothing.
  void OnButtonDown(engine::Vec2 screen);

  void OnPointerDown(const engine::PointerEvent& e) override;

 protected:
  void Start() override;

 private:
  Draw* Picture() const;  // the picture it belongs to
};

}  // namespace Areas
