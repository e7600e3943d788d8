// Where the memory cards lie on the table and how the camera frames each stage.
//
// The table is a grid of four columns and three rows. The cards are numbered in the order the
// stages take them: the first four are the middle of the top two rows, the next two open the
// left column, the next two the right one, and the last four the bottom row; so every stage
// grows its predecessor's block and the camera only has to pan and zoom out.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "games/memory/controller.h"

namespace FindPairs {

class TableLayout {
 public:
  static constexpr engine::Vec2 kCardSize{1.5f, 2.1f};   // world units
  static constexpr engine::Vec2 kSpacing{1.85f, 2.45f};  // from a card's centre to the next
  static constexpr float        kTopBand  = 118;  // canvas units the progress bar keeps at the top
  // The middle of the reference screen the finish panel covers, canvas units: the last framing
  // pulls back until the finished table fits behind it.
  static constexpr engine::Vec2 kFinishPanel{700, 440};
  static constexpr float        kCameraZ  = -10;

  static const std::vector<int>&   Stages();         // cards of each stage: 4, 6, 8, 12
  static std::vector<engine::Vec2> CardPositions();  // world centres, in dealing order
  // The box around the first n cards, world units.
  static engine::Rect Bounds(int n);
  // A framing that shows box whole, below the progress bar, on a screen of that size in pixels.
  static Controller::CameraValues Frame(engine::Rect box, engine::Vec2 screen);
  // Stage framings, the final one (the finished table small enough to sit behind the finish
  // panel) and the opening close-up.
  static std::vector<Controller::CameraValues> StageFramings(engine::Vec2 screen);
  static Controller::CameraValues FinalFraming(engine::Vec2 screen);
  static Controller::CameraValues OpeningFraming(engine::Vec2 screen);
  // Where a thing of that size (world units) can stand beside the cards, on the left (side -1) or
  // the right (+1) at height y: as far out as the last stage shows it whole, and never cut by
  // the edge of any stage's view. None when no place will do.
  static std::optional<engine::Vec2> Beside(int side, float y, engine::Vec2 size, engine::Vec2 screen);
  // What a framing shows on a screen of that size.
  static engine::Rect Visible(const Controller::CameraValues& framing, engine::Vec2 screen);
  // The share of the screen's height the progress bar's band takes.
  static float TopBandShare(engine::Vec2 screen);
  // Screen pixels per canvas unit on a screen of that size.
  static float CanvasScale(engine::Vec2 screen);
};

}  // namespace FindPairs
