// The animator that moves the colouring pictures: "in" slides a picture in from the right with a
// little overshoot, "out" slides it away to the left. It animates its own object (the sheet
// the picture in play lies on) by the x of its anchored position.
#pragma once

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Areas {

struct PictureMotion {
  static constexpr float kInLength = 0.8f;  // seconds

  // travel: canvas units from the resting place to off the screen; outLength: the out
  // animation's seconds. "in" is the default state.
  static engine::Animator* Add(engine::GameObject& holder, float travel, float outLength);
};

}  // namespace Areas
