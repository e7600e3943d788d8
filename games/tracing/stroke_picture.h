// A picture of thick round-capped strokes, drawn into the object's own image when it first shows,
// at the canvas's pixel scale so it stays sharp on every screen: a form's rim and each segment's
// piece of the path. A piece may be cut flat at its start or end, square to the path there, so
// the piece before it (whose round end lies under it) shows up to exactly where it begins.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Tracing {

class StrokePicture : public engine::Component {
  ENGINE_COMPONENT(StrokePicture)
 public:
  std::vector<std::vector<engine::Vec2>> strokes;  // polylines about the object's pivot, canvas units
  float radius    = 50;     // half the stroke's width, canvas units
  bool  flatStart = false;  // cut square at the first point of the first polyline
  bool  flatEnd   = false;  // cut square at the last point of the last polyline

 protected:
  // Draws the picture, gives it to the object's image and switches the image on.
  void Start() override;
};

}  // namespace Tracing
