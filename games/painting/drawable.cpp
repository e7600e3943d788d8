/*
 * Paints on a screen-sized texture from pointer input. Each frame Update decides whether the press
 * may draw, then a stroke or stamp step turns the pointer into a world point and, if it lies on
 * the canvas, into a pixel. ChangeColourAtPoint imprints the pattern or the eraser's disc there,
 * or along the line from the previous point. The imprints write straight into the texture's pixels
 * through cur_colors and widen marked_, the rectangle that ApplyMarkedPixelChanges then hands to
 * the texture.
 */
#include "games/painting/drawable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/physics2d.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "frame/manager_palette.h"

namespace Paint {

using engine::Vec2;

void Drawable::Awake() {
  drawable_texture = engine::Texture::Create(std::max(engine::Screen::width(), 1), std::max(engine::Screen::height(), 1));
  // Without a texture the sizes are not set up; ResetCanvas and ChangeColourAtPoint test for it
  // again and do nothing.
  if (!drawable_texture) return;
  drawable_sprite = engine::Sprite::CreateWhole(drawable_texture, {0.5f, 0.5f}, 100);
  auto* renderer  = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    engine::Log::Warning("Paint canvas " + gameObject().name() + " has no sprite renderer; one is added");
    renderer = gameObject().AddComponent<engine::SpriteRenderer>();
  }
  renderer->sprite = drawable_sprite;
  pixelWidth       = float(drawable_sprite->rect().w);
  pixelHeight      = float(drawable_sprite->rect().h);
  float worldWidth = renderer->worldBounds().w;
  // Pixels per local unit, as PixelOf works in local coordinates: 1920 pixels over 9.6 world units
  // at scale 0.5 give 200 * 0.5 = 100. The fallback avoids a division by zero.
  unitsToPixels    = worldWidth > 0 ? pixelWidth / worldWidth * transform().localScale().x : 100;
  if (Reset_Canvas_On_Play) ResetCanvas();
}

void Drawable::ResetCanvas() {
  if (!drawable_texture) return;
  drawable_texture->Fill(Reset_Colour);
  drawable_texture->Apply();
  marked_ = {};
}

// The frame's input step. A fresh press always starts a new line: the stroke's last point and
// the "began off the canvas" flag belong to the press that set them.
void Drawable::Update() {
  bool overUI = engine::PointerRouter::IsPointerOverUI();
  if (!started_drawing) {
    started_drawing = engine::Input::GetPointerDown();
    // A press that begins on the interface is barred from painting until its release, even if it
    // slides onto the canvas. A stroke that began on the canvas merely pauses while it crosses the
    // interface.
    if (started_drawing && overUI) cancelDrawing = true;
    if (overUI) return;
  }
  if (!overUI && !cancelDrawing) {
    if (UsingBrush) StrokeStep();
    else if (UsingStamp) StampStep();
  }
  if (engine::Input::GetPointerUp()) {
    started_drawing            = false;
    cancelDrawing              = false;
    no_drawing_on_current_drag = true;
  }
}

// Use world only when this returns true: it is also written when the point misses every collider
// on the drawing layers.
bool Drawable::PaintablePointer(Vec2& world) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  world = cam->ScreenToWorldPoint(engine::Input::pointerPosition()).xy();
  return engine::Physics2D::OverlapPoint(world, Drawing_Layers) != nullptr;
}

void Drawable::StrokeStep() {
  bool held = engine::Input::GetPointer();
  // The press test is needed besides !held: a release over the interface skips this step, and a
  // quick release and press may leave no unheld frame between them. Without it the new line would
  // join the old one.
  if (!held || engine::Input::GetPointerDown()) {
    previous_drag_position     = {};
    no_drawing_on_current_drag = false;
  }
  if (held && !no_drawing_on_current_drag) {
    Vec2 world;
    if (PaintablePointer(world)) {
      ChangeColourAtPoint(world);
    } else {
      // Forgetting the last point makes a stroke that leaves the canvas and returns start afresh,
      // instead of drawing a straight line across the gap. A drag that began off the canvas is
      // barred until the next press.
      previous_drag_position = {};
      if (!mouse_was_previously_held_down || engine::Input::GetPointerDown()) no_drawing_on_current_drag = true;
    }
  }
  mouse_was_previously_held_down = held;
}

void Drawable::StampStep() {
  if (!engine::Input::GetPointerDown()) return;
  Vec2 world;
  if (PaintablePointer(world)) ChangeColourAtPoint(world);
}

Vec2 Drawable::PixelOf(Vec2 world) const {
  Vec2 local = transform().InverseTransformPoint(world);
  // The local origin is the middle of the canvas, hence the added half. On 1920 x 1080 at 100
  // pixels a unit, local (1, -2) becomes pixel (1060, 340). The result may lie outside the
  // texture; the marking methods clip.
  return {float(std::lround(local.x * unitsToPixels + pixelWidth * 0.5f)),
          float(std::lround(local.y * unitsToPixels + pixelHeight * 0.5f))};
}

void Drawable::ChangeColourAtPoint(Vec2 world) {
  if (!drawable_texture) return;
  Vec2 pixel = PixelOf(world);
  cur_colors = drawable_texture->pixels();
  // A zero vector stands for no previous point. The first point of a stroke, like a stamp, is a
  // single imprint at full strength.
  bool none = previous_drag_position == Vec2{};
  if (UsingEraser) {
    if (none) MarkPixelsToErase(pixel);
    else EraseBetween(previous_drag_position, pixel);
  } else if (UsingStamp || none) {
    MarkPixelsToColour(pixel, false);
  } else {
    ColourBetween(previous_drag_position, pixel);
  }
  ApplyMarkedPixelChanges();
  previous_drag_position = pixel;
}

// t = k / d for k = 0, 1, ... while t <= 1, so a segment of length d gets floor(d) + 1 imprints.
void Drawable::ColourBetween(Vec2 start, Vec2 end) {
  float d = Vec2::Distance(start, end);
  // A pointer held still comes here with d = 0, which must not be divided by, and imprints again
  // each frame, so soft edges build up.
  if (d <= 0) {
    MarkPixelsToColour(start, ActualBrush);
    return;
  }
  // A length of 2.5 gives k = 0, 1, 2, the last at t = 0.8. The end point may thus be left out,
  // but the next segment starts on it.
  for (int k = 0; float(k) <= d; ++k) MarkPixelsToColour(Vec2::Lerp(start, end, float(k) / d), ActualBrush);
}

void Drawable::EraseBetween(Vec2 start, Vec2 end) {
  float d = Vec2::Distance(start, end);
  if (d <= 0) {
    MarkPixelsToErase(start);
    return;
  }
  for (int k = 0; float(k) <= d; ++k) MarkPixelsToErase(Vec2::Lerp(start, end, float(k) / d));
}

void Drawable::MarkPixelsToColour(Vec2 center, bool half) {
  const int cols = drawPattern.cols(), rows = drawPattern.rows();
  if (cols == 0 || !cur_colors.bottomRow) return;
  const int left   = int(center.x) - int(float(cols) * 0.5f);
  const int bottom = int(center.y) - int(float(rows) * 0.5f);
  const int width  = int(pixelWidth), height = int(pixelHeight);
  // Clips the pattern to the canvas. With 10 columns centred on x = 3, left is -2 and i0 is 2, so
  // columns 2 to 9 land on pixels 0 to 7.
  const int i0 = std::max(0, -left), i1 = std::min(cols, width - left);
  const int j0 = std::max(0, -bottom), j1 = std::min(rows, height - bottom);
  if (i0 >= i1 || j0 >= j1) return;
  const float   scale = half ? 0.5f : 1.0f;
  std::uint32_t argb  = engine::Texture::ToArgb(brushColor);
  const float   target[4] = {float(argb >> 24), float((argb >> 16) & 0xFF), float((argb >> 8) & 0xFF),
                             float(argb & 0xFF)};
  // Blends, where the weight is 1 or more, give the brush's own pixel: those are simply written,
  // and the row's longest such run is filled in one go. A pixel already of the brush's colour
  // stays so under any blend (each channel moves by 0): along a stroke most edge pixels are.
  auto blend = [&](std::uint32_t* pixels, const float* weights, int from, int to) {
    for (int i = from; i < to; ++i) {
      if (pixels[i] == argb) continue;
      float w = weights[i] * scale;
      if (w >= 1) pixels[i] = argb;
      else if (w > 0) pixels[i] = BlendPixel(pixels[i], target, w);
    }
  };
  for (int j = j0; j < j1; ++j) {
    const float*   weights = drawPattern.row(j);
    std::uint32_t* pixels  = cur_colors.row(bottom + j) + left;
    // At half strength even a weight of 1 has to be blended, so the run is made empty and the
    // whole row goes through blend.
    auto [first, last]     = half ? std::pair<int, int>{i0, i0} : drawPattern.FullRun(j);
    first = std::clamp(first, i0, i1);
    // Clamping to first as well keeps the range from running backwards when the run lies wholly in
    // the clipped part; the fill is then empty.
    last  = std::clamp(last, first, i1);
    blend(pixels, weights, i0, first);
    std::fill(pixels + first, pixels + last, argb);
    blend(pixels, weights, last, i1);
  }
  marked_ = engine::RectInt::Union(marked_, {left + i0, bottom + j0, i1 - i0, j1 - j0});
}

// Cells farther than E / 2 from the centre in either direction lie outside the disc, so only the
// disc's own square is visited; each cell inside is MarkPixelToChange(x, y, TransparentBlack).
void Drawable::MarkPixelsToErase(Vec2 center) {
  if (!cur_colors.bottomRow) return;
  const int           cx = int(center.x), cy = int(center.y);
  const float         radius = float(eraserSize) * 0.5f;
  const int           reach  = std::min(eraserSize, int(radius));
  const int           width = int(pixelWidth), height = int(pixelHeight);
  const int           x0 = std::max(cx - reach, 0), x1 = std::min(cx + reach, width - 1);
  const int           y0 = std::max(cy - reach, 0), y1 = std::min(cy + reach, height - 1);
  const std::uint32_t clear = engine::Texture::ToArgb(ManagerPalette::TransparentBlack);
  if (x0 > x1 || y0 > y1) return;
  for (int y = y0; y <= y1; ++y) {
    std::uint32_t* row = cur_colors.row(y);
    const float    dy  = float(cy - y);
    for (int x = x0; x <= x1; ++x) {
      const float dx = float(cx - x);
      // With size 20 the radius is 10: the cell 10 straight to the side is cleared (100 <= 100),
      // the corner at (10, 10) is not (200 > 100). Pixels are cleared outright, with no soft rim.
      if (dx * dx + dy * dy <= radius * radius) row[x] = clear;
    }
  }
  // x1 and y1 are inclusive here, unlike the ends in MarkPixelsToColour, hence the + 1.
  marked_ = engine::RectInt::Union(marked_, {x0, y0, x1 - x0 + 1, y1 - y0 + 1});
}

void Drawable::MarkPixelToChange(int x, int y, engine::Color colour) {
  const long width = long(pixelWidth), height = long(pixelHeight);
  long index = long(x) + long(y) * width;
  if (index < 0 || index >= width * height || !cur_colors.bottomRow) return;
  int px = int(index % width), py = int(index / width);
  cur_colors.at(px, py) = engine::Texture::ToArgb(colour);
  marked_ = engine::RectInt::Union(marked_, {px, py, 1, 1});
}

void Drawable::ApplyMarkedPixelChanges() {
  if (!drawable_texture || marked_.Empty()) return;
  // One rectangle covers all imprints of the segment, so the texture is applied once per point and
  // not once per imprint. Emptying it keeps the next point from marking this area again.
  drawable_texture->MarkDirty(marked_);
  drawable_texture->Apply();
  marked_ = {};
}

}  // namespace Paint
