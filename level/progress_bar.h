// The bar with which games show how far the player has got through the rounds. Its filled part
// is a mask image with a fill amount; under it a pattern segment and a copy of it scroll
// sideways without end, leapfrogging each other, and the fill glides to each new level.
//
// The pattern segments are placed by their local position (the anchored position for UI
// objects), and must be at least as wide as the strip they cover. Scrolling starts with the
// bar and runs while its object is active; fill changes are short routines that do not stop
// each other (the one started last finishes last).
#pragma once
#include "engine/animation/curve.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class ProgressBar : public engine::Component {
  ENGINE_COMPONENT(ProgressBar)
 public:
  enum class Direction : int { Left = 0, Right = 1 };  // which way the pattern scrolls

  float                  cycleTime     = 5;     // seconds for the pattern to move one segment width
  float                  fillSpeedTime = 0.5f;  // seconds of a change of the fill level
  float                  startAt       = 0;     // fill level shown at start, 0..1
  engine::Color          color{1, 1, 1, 1};     // tint of the bar and of the fill at start
  Direction              direction = Direction::Left;
  // Fill progress (0..1) to blend factor; the flat line at 1 jumps straight to the new level.
  engine::AnimationCurve fillCurve = engine::AnimationCurve::Constant(0, 1, 1);
  engine::Handle<engine::GameObject>    contentParent;  // where the segment's copy is made
  engine::Handle<engine::Image>         barColor;       // the bar
  engine::Handle<engine::Image>         contentMask;    // the fill: its fillAmount is the level
  engine::Handle<engine::GameObject>    content;        // the pattern segment, template of its copy
  engine::Handle<engine::RectTransform> contentRect;    // the segment's rectangle

  // Computed at start.
  float        width  = 0;  // the segment's size
  float        height = 0;
  float        speed  = 0;  // width / cycleTime
  bool         right  = false;
  engine::Vec3 speedV;      // (speed, 0, 0) to the right, (-speed, 0, 0) to the left
  engine::Vec3 startPoint;  // where a segment goes back to: (-width, 0, 0) or (width, 0, 0)

  void SetAmount(float f);             // glides the fill level to f (starts FillRoutine)
  engine::Routine FillRoutine(float f);  // the glide itself, not started

 protected:
  void Start() override;

 private:
  engine::Routine Scroll(engine::Handle<engine::GameObject> segment);
};
