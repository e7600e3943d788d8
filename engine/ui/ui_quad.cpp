/*
 * Draws a rectangle of a picture or of plain colour through a 2D matrix. Place first reduces the
 * matrix to a screen box, a turn and mirrors. An upright box is drawn directly, or from a scaled
 * copy once the same look has come twice in a row; a turned one goes through the turned bake on a
 * software renderer. Whenever a bake gives null, the same call falls through to the direct draw.
 * Taps works out the weights with which BakeScaledInto fills the copies.
 */
#include "engine/ui/ui_quad.h"

#include <cmath>
#include <vector>

#include "engine/render/draw.h"
#include "engine/render/render_context.h"
#include "engine/render/texture.h"

namespace engine::detail {
namespace {

// Halves go up, below zero too: 2.5 gives 3 and -2.5 gives -2.
int RoundPx(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Where a local rectangle lands on screen: a box around its centre, turned and mirrored.
struct Placement {
  Rect  screen;
  float rotation = 0;
  bool  flipX = false, flipY = false;
  bool  upright  = false;  // neither turned nor mirrored
};

// sx is the length of the turned x axis, and the determinant over sx gives sy with its sign, so a
// negative sy means a mirror. Skew has no place in the result and is dropped. False means nothing
// to draw: a scale near zero or a box without size; out may then be only partly filled.
bool Place(Rect local, const Affine2& m, Placement& out) {
  float sx = std::hypot(m.a, m.b);
  if (sx < 1e-6f) return false;
  float sy = (m.a * m.d - m.b * m.c) / sx;
  if (std::fabs(sy) < 1e-6f) return false;
  out.rotation = std::atan2(m.b, m.a) / kDeg2Rad;
  out.flipY    = sy < 0;
  sy           = std::fabs(sy);
  // With a = -2, d = 3 and b = c = 0, sx is 2, sy is -3 and the turn is 180 degrees; that becomes
  // flipX with no turn.
  if (out.flipY && std::fabs(std::fabs(out.rotation) - 180) < 1e-3f) {
    // A negative x scale reads as a half turn and a vertical mirror: a horizontal mirror.
    out.rotation = 0;
    out.flipY    = false;
    out.flipX    = true;
  }
  // Only the centre goes through the matrix; the box keeps its unturned size around it, as the
  // turn is applied at the draw.
  Vec2  c = m.Apply(local.Center());
  float w = local.w * sx, h = local.h * sy;
  out.screen  = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  out.upright = std::fabs(out.rotation) < 1e-3f && !out.flipX && !out.flipY;
  return w > 0 && h > 0;
}

struct Tap {
  int   index;
  float weight;
};

// Source pixels (relative to the region) and weights for each target pixel along one axis.
std::vector<std::vector<Tap>> Taps(int sourceLength, int targetLength) {
  std::vector<std::vector<Tap>> taps(targetLength);
  float f = float(sourceLength) / float(targetLength);
  for (int t = 0; t < targetLength; ++t) {
    // Shrinking: each target pixel averages the stretch of source it covers. From 3 pixels to 2, f
    // is 1.5, so target 0 takes pixel 0 with weight 0.67 and half of pixel 1 with 0.33.
    if (f >= 1) {
      float a = t * f, b = (t + 1) * f;
      for (int i = int(std::floor(a)); i < int(std::ceil(b)) && i < sourceLength; ++i) {
        float w = std::min(b, float(i + 1)) - std::max(a, float(i));
        if (w > 0) taps[t].push_back({i, w / f});
      }
    } else {
      // Enlarging: blends the two source pixels whose centres lie around the target's centre. From
      // 2 pixels to 4, target 0 has c = -0.25, so indices -1 and 0 with weights 0.25 and 0.75; the
      // clamp makes both pixel 0, and the weights still add up to 1.
      float c    = (t + 0.5f) * f - 0.5f;
      int   i0   = int(std::floor(c));
      float frac = c - float(i0);
      taps[t].push_back({std::clamp(i0, 0, sourceLength - 1), 1 - frac});
      taps[t].push_back({std::clamp(i0 + 1, 0, sourceLength - 1), frac});
    }
  }
  return taps;
}

}  // namespace

// The region must lie inside the source, since rows and columns are indexed without a check;
// BakeScaled clips it beforehand.
void BakeScaledInto(const Texture& source, RectInt region, Color tint, PixelSpan dst) {
  const int      w = dst.width, h = dst.height;
  auto           tx  = Taps(region.w, w);
  auto           ty  = Taps(region.h, h);
  ConstPixelSpan src = source.pixels();
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = dst.row(y);
    for (int x = 0; x < w; ++x) {
      // Premultiplied sums keep transparent pixels' colour from bleeding into the edges.
      float a = 0, r = 0, g = 0, b = 0;
      for (const Tap& vy : ty[y]) {
        const std::uint32_t* srow = src.row(region.y + vy.index) + region.x;
        for (const Tap& vx : tx[x]) {
          std::uint32_t p  = srow[vx.index];
          float         wa = float(p >> 24) * vx.weight * vy.weight;
          a += wa;
          r += wa * float((p >> 16) & 0xFF);
          g += wa * float((p >> 8) & 0xFF);
          b += wa * float(p & 0xFF);
        }
      }
      // Dividing by the summed alpha undoes the weighting: opaque red averaged evenly with a clear
      // pixel gives a = 127.5 and stays full red at half alpha. A sum of zero would divide by
      // zero, hence Clear.
      Color c = a > 0 ? Color{r / a / 255, g / a / 255, b / a / 255, a / 255} : Color::Clear();
      row[x]  = Texture::ToArgb(c * tint);
    }
  }
}

// What is left of the region after clipping to the source is stretched over the whole w x h.
std::shared_ptr<Texture> BakeScaled(const std::shared_ptr<Texture>& source, RectInt region, int w, int h, Color tint) {
  if (!source) return nullptr;
  region = RectInt::Intersect(region, source->bounds());
  if (region.Empty() || w < 1 || h < 1) return nullptr;
  // Made again from the source whenever the copy's pixels are needed, so they need not stay.
  std::weak_ptr<Texture> from = source;
  return Texture::CreateRemakable(w, h, "a scaled copy", [from, region, tint](PixelSpan out, std::string& error) {
    // The weak pointer lets the source be freed while the copy lives; a remake after that fails
    // with this error.
    std::shared_ptr<Texture> s = from.lock();
    if (!s) {
      error = "its source is gone";
      return false;
    }
    BakeScaledInto(*s, region, tint, out);
    s->DoneReading();  // made once a look, rarely again: the source need not keep its pixels
    return true;
  });
}

std::shared_ptr<Texture> BakedCopy::Get(const std::shared_ptr<Texture>& source, RectInt region, int w, int h,
                                        Color tint) {
  std::uint32_t t    = Texture::ToArgb(tint);
  // Comparing through lock() keeps a new texture at a freed one's address from passing as the old
  // one.
  bool          same = source_.lock() == source && region_ == region && w_ == w && h_ == h && tint_ == t;
  if (!same) {
    source_ = source;
    region_ = region;
    w_ = w, h_ = h, tint_ = t;
    seen_  = 0;
    baked_ = nullptr;
  }
  // The first draw of a look returns null and the second bakes, so a size that changes at every
  // draw never pays for a bake. The product is taken in 64 bits so that large sizes can't
  // overflow.
  if (++seen_ < 2 || std::int64_t(w) * h > kMaxBakedPixels) return nullptr;
  if (!baked_) baked_ = BakeScaled(source, region, w, h, tint);
  return baked_;
}

void DrawUiQuad(const std::shared_ptr<Texture>& texture, RectInt region, Rect local, const Affine2& m, Color tint,
                BakedCopy* bake, BlendMode blend) {
  Placement p;
  if (!texture || tint.a <= 0 || region.Empty() || !Place(local, m, p)) return;
  DrawOptions o;
  o.tint  = tint;
  o.blend = blend;
  if (p.upright) {
    int  w = RoundPx(p.screen.w), h = RoundPx(p.screen.h);
    // At its own size and with an opaque white tint the picture is already a plain copy, so a bake
    // would gain nothing.
    bool plain = w == region.w && h == region.h && Texture::ToArgb(tint) == 0xFFFFFFFFu;
    if (!plain && bake && w > 0 && h > 0) {
      if (std::shared_ptr<Texture> baked = bake->Get(texture, region, w, h, tint)) {
        // The whole-pixel size is laid around the unrounded centre, so a box 100.3 wide draws its
        // 100-pixel copy unscaled. The tint stays out of the options because the copy already
        // carries it.
        Vec2 c = p.screen.Center();
        DrawOptions plainCopy;
        plainCopy.blend = blend;
        ScreenDraw::DrawTexture(*baked, baked->bounds(), {c.x - w * 0.5f, c.y - h * 0.5f, float(w), float(h)},
                                plainCopy);
        return;
      }
    }
    ScreenDraw::DrawTexture(*texture, region, p.screen, o);
    return;
  }
  if (bake && SoftwareRenderer()) {
    TurnedLook look{RoundPx(p.screen.w), RoundPx(p.screen.h), p.rotation, p.flipX, p.flipY};
    if (std::shared_ptr<Texture> baked = bake->turned.Get(texture, region, tint, look)) {
      Vec2        c = p.screen.Center();
      DrawOptions upright;
      upright.blend = blend;
      // The bake's own size is used, not the box's, because it also has room for the turned
      // corners. Turn, mirrors and tint are already in its pixels.
      float w = float(baked->width()), h = float(baked->height());
      ScreenDraw::DrawTexture(*baked, baked->bounds(), {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, upright);
      return;
    }
  }
  o.rotation = p.rotation;
  o.flipX    = p.flipX;
  o.flipY    = p.flipY;
  ScreenDraw::DrawTexture(*texture, region, p.screen, o);
}

void FillUiQuad(Rect local, const Affine2& m, Color color, BlendMode blend) {
  Placement p;
  if (color.a <= 0 || !Place(local, m, p)) return;
  if (p.upright) {
    ScreenDraw::FillRect(p.screen, color, blend);
    return;
  }
  // One white pixel, made at the first turned fill and kept, is stretched over the box and
  // coloured by the tint.
  static std::shared_ptr<Texture> white = [] {
    auto t = Texture::Create(1, 1);
    t->Fill(Color::White());
    return t;
  }();
  // Mirrors are left out, as a single colour looks the same mirrored.
  DrawOptions o;
  o.tint     = color;
  o.blend    = blend;
  o.rotation = p.rotation;
  ScreenDraw::DrawTexture(*white, white->bounds(), p.screen, o);
}

}  // namespace engine::detail
