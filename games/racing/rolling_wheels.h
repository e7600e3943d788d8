// Turns a train's wheels as it runs, as if they rolled on the rail: a wheel of radius r turns
// once for every 2πr world units its train moves to the right. The wheels are bones of the
// train's figure (turned after the figure's animation has posed it) or sprites of their own.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class SkeletonRenderer;
}  // namespace engine

namespace Racing {

class RollingWheels : public engine::Component {
  ENGINE_COMPONENT(RollingWheels)
 public:
  struct Bone {
    std::string name;
    float       radius = 0.2f;  // world units
  };
  struct Wheel {
    engine::Handle<engine::GameObject> object;
    float                              radius = 0.2f;
  };

  engine::Handle<engine::SkeletonRenderer> figure;
  std::vector<Bone>                        bones;   // of the figure
  std::vector<Wheel>                       wheels;  // sprites

  // Degrees a wheel of that radius has turned after rolling that far (clockwise: below 0).
  static float Turned(float distance, float radius);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float startX_ = 0;
};

}  // namespace Racing
