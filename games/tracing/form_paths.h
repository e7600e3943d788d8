// The forms a child traces, as paths: each form is one or more strokes, each stroke a polyline
// in canvas units about the form's centre (y up), dense enough to read as the curve it follows.
// The scene cuts every stroke into segments of equal length (SegmentStretches), so a new form
// is one more path here, never hand-placed pieces.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Tracing {

struct FormPath {
  std::string                            name;     // "zero", "circle": its object and its log name
  std::string                            clip;     // narration naming it, "tracingZero"
  std::vector<std::vector<engine::Vec2>> strokes;  // in drawing order; each starts where the finger goes down
};

// One segment of a stroke: its stretch of the path, from its first point to its last.
struct Stretch {
  std::vector<engine::Vec2> points;
  bool                      first = false;  // the first of its stroke
  bool                      jump  = false;  // the last of its stroke, and another stroke follows
};

// Digits 0 to 9, then circle, square, triangle, star, heart and wave.
const std::vector<FormPath>& FormPaths();

// The stroke cut into pieces of equal length as near `length` as a whole number of pieces
// allows (at least one piece; a stroke of no length gives none).
std::vector<Stretch> SegmentStretches(const std::vector<engine::Vec2>& stroke, float length);
// Every stroke of the form cut so, in order, with the jumps between strokes marked.
std::vector<Stretch> SegmentStretches(const FormPath& form, float length);

}  // namespace Tracing
