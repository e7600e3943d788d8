// The animator states of the sums scene, built at run time: the canon's shot (a recoil, a puff
// at its mouth and the rock flying in an arc into the wagon) and the train's loading bounce,
// success hop and unloading tip. Positions are canvas units in the parents' spaces the scene
// gives (sums_scene.cpp); every state ends at the rest pose and returns to Idle.
#pragma once
#include "engine/core/math.h"

namespace engine {
class Animator;
}

namespace Sums {

class SumsAnimations {
 public:
  static constexpr const char* kIdle  = "Idle";
  static constexpr const char* kFire  = "Fire";     // the canon, one shot
  static constexpr const char* kAdd   = "RockIn";   // the train's trigger and state: a rock lands
  static constexpr const char* kGood  = "Success";  // the train, the load is right
  static constexpr const char* kReset = "Unload";   // the train tips its rocks out
  static constexpr float kFireLength  = 1.0f;  // equals the controller's canonAddDuration
  static constexpr float kGoodLength  = 1.8f;  // within its trainGoodDuration
  static constexpr float kResetLength = 0.9f;  // within its trainResetDuration

  // Where the pieces rest, for the clips' keys.
  struct Rest {
    engine::Vec2 wagon;      // the wagon in the train's space
    engine::Vec2 gandle;     // Gandle in the train's space
    engine::Vec2 muzzle;     // the canon's mouth in the canon's space
    engine::Vec2 landing;    // where the rock drops into the wagon, in the canon's space
  };

  // On the canon: Body (the picture), Puff and FlyingRock children.
  static void Canon(engine::Animator& animator, const Rest& rest);
  // On the train: Wagon (with Load, the rocks' holder, and Dust), Gandle, Stars and Confetti.
  static void Train(engine::Animator& animator, const Rest& rest);
};

}  // namespace Sums
