// Builds a finished progress bar on a canvas from UI/progress_frame (the bar), UI/progress_mask
// (the fill's shape) and UI/progress_pattern (one seamless stripe segment):
//
//   ProgressBar (the component)
//     Trough    the frame inside the fill's shape: the pale part still to fill
//     Fill      contentMask: the mask's shape tinted, filled from the left; clips what is under it
//       Content   contentParent
//         Pattern content: the stripe segment tiled wider than the fill
//     Frame     barColor: the frame outside the fill's shape, over the fill, so the rim hides
//               the corners of the pattern's rectangular clip at the rounded ends
//
// The bar starts on its next frame: set direction, startAt, cycleTime or fillCurve before then.
#pragma once
#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

class ProgressBar;

class ProgressBarPrefab {
 public:
  static constexpr engine::Vec2  kSize{600, 64};                  // the frame's art, canvas units
  static constexpr engine::Color kColor{1, 0.824f, 0.247f, 1};    // the palette's sun yellow

  // A bar under parent (any object under a canvas), size canvas units across the frame. Its
  // point anchor (0..1 of its rectangle; the centre by default) lies at the parent's point
  // anchor moved by position: {0.5, 1} with {0, -40} hangs it 40 units below the top edge.
  static ProgressBar* Create(engine::RectTransform& parent, engine::Vec2 position, engine::Vec2 size = kSize,
                             engine::Color color = kColor, engine::Vec2 anchor = {0.5f, 0.5f});
};
