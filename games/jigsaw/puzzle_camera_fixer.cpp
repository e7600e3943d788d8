/*
 * Frames the camera once, on waking: Awake works out the screen's aspect ratio, Nearest turns it
 * into an index into cameraValues, and that entry's size and position go to the camera. The list
 * must therefore be filled before the object is activated.
 */
#include "games/jigsaw/puzzle_camera_fixer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace Puzzle {

// The strict comparison keeps the first of two equally near entries. A ratio of 1.6 lies 0.27 from
// 4/3 and 0.18 from 16/9, so the latter wins.
int PuzzleCameraFixer::Nearest(const std::vector<CameraValues>& values, float ratio) {
  double best  = 2147483648.0;  // any entry is nearer
  int    found = -1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double distance = std::abs(double(values[i].aspectRatio) - double(ratio));
    if (distance < best) {
      best  = distance;
      found = int(i);
    }
  }
  return found;
}

void PuzzleCameraFixer::Awake() {
  // A screen height of zero would divide by zero, so the ratio falls back to 1.
  const float ratio = engine::Screen::height() > 0 ? float(engine::Screen::width()) / float(engine::Screen::height()) : 1;
  engine::Log::Info("Aspect ratio: " + std::to_string(ratio));
  if (!cam) cam = gameObject().GetComponent<engine::Camera>();
  const int chosen = Nearest(cameraValues, ratio);
  engine::Camera* camera = cam.Get();
  if (chosen < 0 || !camera) {
    engine::Log::Warning("Puzzle: no camera or no camera configuration to frame the board with");
    return;
  }
  const CameraValues& v    = cameraValues[std::size_t(chosen)];
  camera->orthographicSize = float(v.size);
  camera->transform().SetPosition(v.position);
  engine::Log::Info("Using configuration: " + v.name);
}

}  // namespace Puzzle
