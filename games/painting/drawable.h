// The painting's canvas: a screen-sized texture shown by the object's sprite renderer, painted
// with the finger. Each frame in which the pointer is held on the canvas (a collider on one of
// Drawing_Layers under it), the new stretch of the stroke is written into the pixels: the
// current pattern is imprinted at every pixel step between the last painted point and the new
// one, blending towards brushColor by the pattern's weights; the eraser clears a disc to fully
// transparent; a stamp prints once per press.
//
// The texture's own pixels are the canvas's memory: each step changes them in place and uploads
// only the rectangle it changed, which gives the same picture as copying the whole canvas out,
// changing it and uploading it all again.
//
// A press that begins over the UI paints nothing until it is released; while a stroke passes
// over the UI nothing is painted and its last point is kept, so it goes on in a straight line
// from there. Leaving the canvas breaks the stroke; a new line starts where it comes back. A
// press that begins off the canvas paints nothing until it is released.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "games/painting/brush.h"

namespace engine {
class Sprite;
}

namespace Paint {

// The pixel p moved towards target (a, r, g, b as 0..255 values) by w in 0..1, rounded to bytes.
inline std::uint32_t BlendPixel(std::uint32_t p, const float target[4], float w) {
  float a = float(p >> 24), r = float((p >> 16) & 0xFF), g = float((p >> 8) & 0xFF), b = float(p & 0xFF);
  a += (target[0] - a) * w;
  r += (target[1] - r) * w;
  g += (target[2] - g) * w;
  b += (target[3] - b) * w;
  return std::uint32_t(a + 0.5f) << 24 | std::uint32_t(r + 0.5f) << 16 | std::uint32_t(g + 0.5f) << 8 |
         std::uint32_t(b + 0.5f);
}

class Drawable : public engine::Component {
  ENGINE_COMPONENT(Drawable)
 public:
  unsigned      Drawing_Layers       = 0;     // layers whose colliders count as paintable
  bool          Reset_Canvas_On_Play = true;  // clear the canvas when it is created
  engine::Color Reset_Colour{0, 0, 0, 0};     // a clean canvas: fully transparent

  std::shared_ptr<engine::Sprite>  drawable_sprite;   // over the whole canvas texture
  float                            pixelWidth  = 0;   // canvas size in pixels
  float                            pixelHeight = 0;
  float                            unitsToPixels = 0;  // world units to canvas pixels
  std::shared_ptr<engine::Texture> drawable_texture;   // the canvas pixels

  engine::Vec2      previous_drag_position;  // last painted pixel of the stroke; (0, 0): none
  engine::PixelSpan cur_colors;              // the pixels of the step under way (the texture's own)
  bool              mouse_was_previously_held_down = false;
  bool              no_drawing_on_current_drag     = false;  // the press began off the canvas
  bool              ActualBrush     = false;  // stroke segments paint at half strength
  bool              started_drawing = false;  // a press is in progress
  bool              cancelDrawing   = false;  // the press began over the UI

  bool          UsingBrush  = true;
  bool          UsingEraser = false;
  bool          UsingStamp  = false;
  Pattern       drawPattern;          // weights of the current brush or stamp
  Brush         brush;                // the current brush
  engine::Color brushColor{1, 0, 0, 1};
  int           eraserSize = 20;      // the eraser's disc is eraserSize / 2 in radius

  // Every pixel to Reset_Colour, uploaded.
  void ResetCanvas();
  // Paints (or erases) at a world point: from the stroke's last point when there is one.
  void ChangeColourAtPoint(engine::Vec2 world);
  // The pattern (or the eraser) at every pixel step from start to end, both pixel points.
  void ColourBetween(engine::Vec2 start, engine::Vec2 end);
  void EraseBetween(engine::Vec2 start, engine::Vec2 end);
  // One imprint of the pattern centred on a pixel point, at half weight when half is set.
  void MarkPixelsToColour(engine::Vec2 center, bool half);
  // The eraser's disc around a pixel point.
  void MarkPixelsToErase(engine::Vec2 center);
  // One pixel (x + y * width); skipped outside the canvas.
  void MarkPixelToChange(int x, int y, engine::Color colour);
  // Uploads what the step changed.
  void ApplyMarkedPixelChanges();

  engine::RectInt marked() const { return marked_; }  // changed since the last upload
  // The pixel of the canvas under a world point (rounded to the nearest).
  engine::Vec2 PixelOf(engine::Vec2 world) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StrokeStep();
  void StampStep();
  // The world point under the pointer, when a collider of the drawing layers lies there.
  bool PaintablePointer(engine::Vec2& world) const;

  engine::RectInt marked_;  // pixels changed in this step
};

}  // namespace Paint
