// Frames the board for the screen's shape: of the camera configurations given, the one whose
// aspect ratio (width / height) is nearest the screen's sets the camera's size and position,
// the earlier one on equal distance. It acts once, when it is created.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace Puzzle {

struct CameraValues {
  std::string  name;
  float        aspectRatio = 1;  // screen width / height
  engine::Vec3 position;         // world point
  int          size = 5;         // orthographic size: half the visible height, world units
};

class PuzzleCameraFixer : public engine::Component {
  ENGINE_COMPONENT(PuzzleCameraFixer)
 public:
  std::vector<CameraValues>      cameraValues;
  engine::Handle<engine::Camera> cam;  // none: the camera on this object

  // The index of the entry nearest ratio; -1 when there is none.
  static int Nearest(const std::vector<CameraValues>& values, float ratio);

 protected:
  void Awake() override;
};

}  // namespace Puzzle
