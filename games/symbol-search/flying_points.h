// The points of a right word, "+10" rising from the word strip and fading out, then gone.
#pragma once
#include "engine/core/component.h"

namespace engine {
class RectTransform;
}

namespace Crosswords {

class FlyingPoints : public engine::Component {
  ENGINE_COMPONENT(FlyingPoints)
 public:
  static constexpr float kTime = 1.1f;  // seconds in the air
  static constexpr float kRise = 150;   // canvas units

  // "+<points>" over the middle of from, on top of everything else of its canvas.
  static FlyingPoints* Launch(const engine::RectTransform& from, int points);

 protected:
  void Update() override;

 private:
  float timer_ = 0;
  float startY_ = 0;
};

}  // namespace Crosswords
