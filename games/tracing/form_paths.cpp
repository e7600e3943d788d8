/*
 * Draws the forms as polylines and cuts them into pieces to trace. MakeForms builds most strokes
 * with a Pen, whose calls append points and go on from the last one. SegmentStretches measures a
 * stroke along its points and splits it by distance, so uneven spacing of the points does not
 * change the length of the pieces. Its overload for a whole form joins the pieces of the strokes
 * and marks the jumps.
 */
#include "games/tracing/form_paths.h"

#include <cmath>
#include <numbers>

namespace Tracing {

namespace {

using engine::Vec2;
using Stroke = std::vector<Vec2>;

constexpr float kStep = 4;  // canvas units between the points of a drawn stroke

// Draws a stroke as a child would, from where the pen is.
class Pen {
 public:
  explicit Pen(Vec2 start) : points_{start} {}

  Pen& Line(Vec2 to) {
    const Vec2 from = points_.back();
    // Rounding up keeps the points at most kStep apart: 10 units give 3 steps of 3.3. A line of no
    // length still takes one step, which repeats the point and avoids dividing by 0.
    const int  n    = std::max(1, int(std::ceil(Vec2::Distance(from, to) / kStep)));
    for (int i = 1; i <= n; ++i) points_.push_back(from + (to - from) * (float(i) / float(n)));
    return *this;
  }
  // Along the ellipse about centre from angle `from` to `to` (degrees, counter-clockwise
  // positive; a smaller `to` goes clockwise). Begins with a line to the arc's first point.
  Pen& Arc(Vec2 centre, float rx, float ry, float from, float to) {
    auto at = [&](float degrees) {
      const float a = degrees * std::numbers::pi_v<float> / 180;
      return Vec2{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)};
    };
    Line(at(from));
    // Uses the larger radius, so an ellipse's length is not underestimated and its points only
    // come closer together. The full turn of the zero, with radius 185, gives 1162 units and 291
    // steps.
    const float length = std::fabs(to - from) * std::numbers::pi_v<float> / 180 * std::max(rx, ry);
    const int   n      = std::max(1, int(std::ceil(length / kStep)));
    for (int i = 1; i <= n; ++i) points_.push_back(at(from + (to - from) * float(i) / float(n)));
    return *this;
  }
  Pen& Circle(Vec2 centre, float r, float from, float to) { return Arc(centre, r, r, from, to); }
  // A quadratic curve through control to `to`.
  Pen& Curve(Vec2 control, Vec2 to) {
    const Vec2 from = points_.back();
    const int  n    = 48;
    for (int i = 1; i <= n; ++i) {
      const float t = float(i) / float(n), u = 1 - t;
      points_.push_back(from * (u * u) + control * (2 * u * t) + to * (t * t));
    }
    return *this;
  }
  Stroke Done() const { return points_; }

 private:
  Stroke points_;
};

// Corners lie 36 degrees apart counter-clockwise from the top, even k on the outer radius and odd
// k on the inner. Corner 11 falls on corner 1, so the strokes 1 to 5 and 5 to 11 close the star.
// Lowering it by 15 makes it run from about 200 to -189 with an outer radius of 215, nearly even
// about the centre.
Stroke Star(float outer, float inner, int firstPoint, int lastPoint) {
  Stroke points;
  for (int k = firstPoint; k <= lastPoint; ++k) {
    const float a = (90 + 36 * float(k)) * std::numbers::pi_v<float> / 180;
    const float r = k % 2 == 0 ? outer : inner;
    points.push_back({r * std::cos(a), r * std::sin(a) - 15});
  }
  Pen pen(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) pen.Line(points[i]);
  return pen.Done();
}

Stroke Wave() {
  Pen pen({-230, 0});
  for (int i = 0; i < 3; ++i) {
    // Three stretches of 153.3 run from -230 to 229.9, each made of two curves that meet on the
    // axis. Such a curve gets only halfway to its control point's height, so 150 gives a hump of
    // 75.
    const float x = -230 + 153.3f * float(i);
    pen.Curve({x + 38, i % 2 == 0 ? 150.0f : -150.0f}, {x + 76.7f, 0});
    pen.Curve({x + 115, i % 2 == 0 ? -150.0f : 150.0f}, {x + 153.3f, 0});
  }
  return pen.Done();
}

// Where an arc opens a stroke, the pen starts at the arc's first point, or Arc's leading line
// would show as a stray stroke. The six begins at (105, 196), which is 100 degrees on a circle of
// radius 260 about (150, -60).
std::vector<FormPath> MakeForms() {
  return {
      {"zero", "tracingZero", {Pen({0, 185}).Arc({0, 0}, 115, 185, 90, 450).Done()}},
      {"one", "tracingOne", {Pen({-80, 115}).Line({15, 200}).Line({15, -200}).Done()}},
      {"two", "tracingTwo",
       {Pen({-104, 133}).Circle({0, 85}, 115, 155, -20).Curve({-100, -80}, {-120, -200}).Line({135, -200}).Done()}},
      {"three", "tracingThree",
       {Pen({-87, 150}).Circle({0, 100}, 100, 150, -60).Line({-25, 2}).Done(),
        Pen({10, -5}).Circle({0, -105}, 100, 84, -150).Done()}},
      {"four", "tracingFour",
       {Pen({45, 200}).Line({-135, -50}).Line({150, -50}).Done(), Pen({70, 95}).Line({70, -200}).Done()}},
      {"five", "tracingFive",
       {Pen({-95, 200}).Line({-100, 40}).Circle({-42.5f, -59.6f}, 115, 120, -140).Done(),
        Pen({-35, 200}).Line({125, 200}).Done()}},
      {"six", "tracingSix",
       {Pen({105, 196}).Circle({150, -60}, 260, 100, 180).Circle({0, -60}, 110, 180, 460).Done()}},
      {"seven", "tracingSeven",
       {Pen({-125, 200}).Line({125, 200}).Line({-35, -200}).Done(), Pen({-85, 10}).Line({95, 10}).Done()}},
      {"eight", "tracingEight", {[] {
         // One closed stroke from the top at (0, 195), leaving to the left. It crosses the centre
         // at a quarter and at three quarters of the turn, since x runs through two cycles while y
         // runs through one.
         Stroke s;
         for (int i = 0; i <= 400; ++i) {
           const float t = 2 * std::numbers::pi_v<float> * float(i) / 400;
           s.push_back({-110 * std::sin(2 * t), 195 * std::cos(t)});
         }
         return s;
       }()}},
      {"nine", "tracingNine",
       {Pen({-40, 190}).Circle({-40, 85}, 105, 90, 450).Done(), Pen({115, 160}).Line({115, -200}).Done()}},
      {"circle", "tracingCircle", {Pen({0, 200}).Circle({0, 0}, 200, 90, 450).Done()}},
      {"square", "tracingSquare",
       {Pen({0, 185}).Line({185, 185}).Line({185, -185}).Line({-185, -185}).Line({-185, 185}).Line({0, 185}).Done()}},
      {"triangle", "tracingTriangle",
       {Pen({0, -170}).Line({-215, -170}).Line({0, 200}).Line({215, -170}).Line({0, -170}).Done()}},
      {"star", "tracingStar", {Star(215, 115, 1, 5), Star(215, 115, 5, 11)}},
      {"heart", "tracingHeart",
       {Pen({-130, 170}).Curve({-60, 200}, {0, 110}).Curve({60, 200}, {130, 170}).Curve({250, 90}, {120, -50})
            .Line({0, -185}).Line({-120, -50}).Curve({-250, 90}, {-130, 170}).Done()}},
      {"wave", "tracingWave", {Wave()}},
  };
}

}  // namespace

const std::vector<FormPath>& FormPaths() {
  static const std::vector<FormPath> forms = MakeForms();
  return forms;
}

std::vector<Stretch> SegmentStretches(const Stroke& stroke, float length) {
  std::vector<float> along{0};  // distance from the start to each point
  for (std::size_t i = 1; i < stroke.size(); ++i) along.push_back(along.back() + Vec2::Distance(stroke[i - 1], stroke[i]));
  const float total = stroke.empty() ? 0 : along.back();
  if (total <= 0 || !(length > 0)) return {};
  // A stroke of 1000 with length 300 gives 3 pieces of 333.3. One of 100 would round to 0, so the
  // max keeps it whole.
  const int n = std::max(1, int(std::lround(total / length)));

  std::vector<Stretch> out(static_cast<std::size_t>(n));
  std::size_t          i = 1;  // the stroke's line being walked: from point i - 1 to point i
  // i carries over from piece to piece, so the stroke is walked once. Points at 0, 4, 8 and 12 cut
  // in two give 0, 4, 6 and then 6, 8, 12: each piece starts on the last point of the one before.
  // The walk stops at the final point even if rounding puts `end` past it, and repeated points,
  // with a span of 0, do not divide.
  for (int k = 0; k < n; ++k) {
    const float end = total * float(k + 1) / float(n);
    Stretch&    s   = out[std::size_t(k)];
    s.first         = k == 0;
    s.points.push_back(k == 0 ? stroke.front() : out[std::size_t(k - 1)].points.back());
    while (i + 1 < stroke.size() && along[i] < end) s.points.push_back(stroke[i++]);
    const float span = along[i] - along[i - 1];
    const float t    = span > 0 ? std::clamp((end - along[i - 1]) / span, 0.0f, 1.0f) : 1.0f;
    s.points.push_back(k + 1 == n ? stroke.back() : stroke[i - 1] + (stroke[i] - stroke[i - 1]) * t);
  }
  return out;
}

std::vector<Stretch> SegmentStretches(const FormPath& form, float length) {
  std::vector<Stretch> out;
  for (const Stroke& stroke : form.strokes) {
    if (!out.empty()) out.back().jump = true;
    std::vector<Stretch> part = SegmentStretches(stroke, length);
    out.insert(out.end(), part.begin(), part.end());
  }
  // The loop marks a jump before it knows whether the next stroke yields any piece. If the last
  // strokes yield none, the mark would lead nowhere, so it is taken back.
  if (!out.empty()) out.back().jump = false;
  return out;
}

}  // namespace Tracing
