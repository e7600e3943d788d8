/*
 * Prepares a picture's pixels before it is cut into pieces. PadToBoard brings the proportions to
 * the board's, and CutEdges then draws into that texture in place, taking each piece's bounds from
 * Cell. Sprites must be cut with the same Cell bounds, or the outlines miss their edges.
 * PadToBoard may hand back its own input, so a caller that goes on to CutEdges must own that
 * picture.
 */
#include "games/rotation/board_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace MatchRotation {

namespace {

// Shares of a cell's shorter side.
constexpr float kCornerRadius = 0.09f;
constexpr float kGap          = 0.012f;  // clear, on each side of a cut
constexpr float kOutline      = 0.025f;

void Copy(const engine::Texture& from, engine::Texture& to, int atX, int atY) {
  for (int y = 0; y < from.height(); ++y)
    for (int x = 0; x < from.width(); ++x) to.SetPixelRaw(atX + x, atY + y, from.GetPixelRaw(x, y));
}

// Signed distance from p to the edge of a rounded box centred on the origin, positive inside.
float InsideRoundedBox(float px, float py, float halfW, float halfH, float radius) {
  // qx and qy tell how far p lies beyond an inner box that is smaller by the radius. Past both, p
  // faces a corner and the distance is round; otherwise the larger one counts and the edge is
  // straight. With half sizes 50, radius 10 and p at (48, 0), qx is 8 and the result 2.
  const float qx      = std::abs(px) - (halfW - radius);
  const float qy      = std::abs(py) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
  return radius - outside;
}

}  // namespace

std::shared_ptr<engine::Texture> PadToBoard(const std::shared_ptr<engine::Texture>& picture, float relation,
                                            engine::Color fill) {
  if (!picture || relation <= 0) return picture;
  const int   w = picture->width(), h = picture->height();
  const float own = float(w) / float(h);
  if (std::abs(relation - own) <= kRelationTolerance) return picture;
  std::shared_ptr<engine::Texture> padded;
  if (own < relation) {  // too narrow: bands left and right
    const int W = int(relation * float(h));
    // For w 75, h 100 and relation 1.5, W is 150 and p 37: the left band takes 37 columns, the
    // right one 38.
    const int p = (W - w) / 2;
    padded      = engine::Texture::Create(W, h);
    if (!padded) return picture;
    padded->FillRect({0, 0, p, h}, fill);
    // The far band takes the odd column, so no line is left clear.
    padded->FillRect({p + w, 0, W - p - w, h}, fill);
    Copy(*picture, *padded, p, 0);
  } else {  // too wide: bands below and above
    const int H = int(float(w) / relation);
    const int p = (H - h) / 2;
    padded      = engine::Texture::Create(w, H);
    if (!padded) return picture;
    padded->FillRect({0, 0, w, p}, fill);
    padded->FillRect({0, p + h, w, H - p - h}, fill);
    Copy(*picture, *padded, 0, p);
  }
  padded->Apply();
  return padded;
}

engine::RectInt Cell(int width, int height, int cols, int rows, int c, int r) {
  // Each edge is computed from the whole size, so neighbours share it and the cells cover the
  // texture without holes: 100 pixels in 3 columns split at 33 and 66, giving widths 33, 33 and
  // 34.
  const int x0 = c * width / cols, x1 = (c + 1) * width / cols;
  const int top = rows - 1 - r;  // y runs up, rows down
  const int y0 = top * height / rows, y1 = (top + 1) * height / rows;
  return {x0, y0, x1 - x0, y1 - y0};
}

void CutEdges(engine::Texture& texture, int cols, int rows, engine::Color outline) {
  if (cols < 1 || rows < 1) return;
  const std::uint32_t line = engine::Texture::ToArgb({outline.r, outline.g, outline.b, 1});
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const engine::RectInt cell  = Cell(texture.width(), texture.height(), cols, rows, c, r);
      const float           side  = float(std::min(cell.w, cell.h));
      // The minimums keep the gap and the outline visible on small cells.
      const float           gap   = std::max(1.0f, side * kGap);
      const float           width = std::max(1.5f, side * kOutline);
      const float           halfW = cell.w * 0.5f - gap, halfH = cell.h * 0.5f - gap;
      for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x) {
          const float d = InsideRoundedBox(x + 0.5f - cell.w * 0.5f, y + 0.5f - cell.h * 0.5f, halfW, halfH,
                                           side * kCornerRadius);
          if (d >= width + 1) continue;  // well inside: the picture as it is
          const int          px = cell.x + x, py = cell.y + y;
          // Both values ramp over one pixel to smooth the edges: cover fades the picture out
          // across the box's edge, ink fades the outline out towards the middle. Ink reaches 0 at
          // width + 0.5, so the skip above loses nothing.
          const float        cover = std::clamp(d + 0.5f, 0.0f, 1.0f);
          const float        ink   = std::clamp(width - d + 0.5f, 0.0f, 1.0f) * outline.a;
          const engine::Color was  = texture.GetPixel(px, py);
          engine::Color       now  = engine::Color::Lerp(was, engine::Texture::FromArgb(line), ink);
          // Taking the larger alpha lets the outline show even where the picture itself is clear.
          now.a                    = std::max(was.a, ink) * cover;
          texture.SetPixel(px, py, now);
        }
    }
  texture.Apply();
}

}  // namespace MatchRotation
