// The points of a right word, "+10" rising from the word strip and fading out, then gone.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Canvas;
}

namespace Crosswords {

class FlyingPoints : public engine::Component {
  ENGINE_COMPONENT(FlyingPoints)
 public:
  static constexpr float kTime = 1.1f;  // seconds in the air
  static constexpr float kRise = 150;   // canvas units

  // "+<points>" at a screen point, on top of everything else of the canvas.
  static FlyingPoints* Launch(engine::Canvas& canvas, engine::Vec2 screen, int points);

 protected:
  void Update() override;

 private:
  float timer_ = 0;
  float startY_ = 0;
};

}  // namespace Crosswords
