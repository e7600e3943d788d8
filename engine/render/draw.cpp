/*
 * Turns drawing calls in y-up screen points into y-down SDL commands. DrawSprite and
 * DrawTextureMapped both end in DrawTexture; it and FillRect drop what cannot show, then pass
 * through Finish, which adds the innermost clip and the touched bounds before detail::Submit
 * records or carries out the command. The clip stack is shared by every call, so pushes and pops
 * must pair up.
 */
#include "engine/render/draw.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/platform/screen.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

std::vector<RectInt> gClips;  // screen pixels, y up; each already intersected with the one below

// Halves round upward on both sides of zero (2.5 to 3, -0.5 to 0); a bare cast would truncate
// towards zero.
int RoundPx(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Rounds the edges, not the size, so neighbours meet without a gap: x 0.4, w 10.2 covers 0 to 11,
// and a rectangle starting at 10.6 begins at 11.
RectInt ToPixels(Rect r) {
  int x0 = RoundPx(r.x), y0 = RoundPx(r.y);
  return {x0, y0, RoundPx(r.x + r.w) - x0, RoundPx(r.y + r.h) - y0};
}

// On a screen 600 high, y 10 with height 20 becomes 570, the distance from the top to the upper
// edge.
SDL_Rect ToSdl(RectInt r) { return {r.x, Screen::height() - (r.y + r.h), r.w, r.h}; }

// No pushed rectangle means no limit; an empty one on top means nothing can show.
bool ClippedAway() { return !gClips.empty() && gClips.back().Empty(); }

// The command's clip from the pushed rectangles, and the pixels it can touch within it.
void Finish(detail::DrawCommand& c, RectInt touched) {
  if (!gClips.empty()) {
    c.clipped = true;
    c.clip    = ToSdl(gClips.back());
    // If nothing is left here, Submit drops the command.
    touched   = RectInt::Intersect(touched, {c.clip.x, c.clip.y, c.clip.w, c.clip.h});
  }
  c.bounds = touched;
  detail::Submit(c);
}

// A turned picture's box: its corners about the centre, a pixel more for smoothing.
RectInt TurnedBounds(const SDL_FRect& r, float degrees) {
  // Absolute values make the box the same for either direction of turn: 100x20 turned by 90
  // degrees gives half extents 10 and 50.
  float a = degrees * kDeg2Rad, cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
  float hw = 0.5f * (r.w * cs + r.h * sn), hh = 0.5f * (r.w * sn + r.h * cs);
  float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  int   x0 = int(std::floor(cx - hw)) - 1, y0 = int(std::floor(cy - hh)) - 1;
  int   x1 = int(std::ceil(cx + hw)) + 1, y1 = int(std::ceil(cy + hh)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void ScreenDraw::DrawTexture(const Texture& texture, RectInt region, Rect screenRect, const DrawOptions& o) {
  if (!detail::SdlRenderer() || ClippedAway()) return;
  region = RectInt::Intersect(region, texture.bounds());
  if (region.Empty() || screenRect.w <= 0 || screenRect.h <= 0 || o.tint.a <= 0) return;
  detail::DrawCommand c;
  c.texture        = &texture;
  // Frame lists are compared by id and version, not by the pointer.
  c.textureId      = texture.id();
  c.textureVersion = texture.version();
  c.argb           = Texture::ToArgb(o.tint);
  c.blend          = static_cast<std::uint8_t>(o.blend);
  SDL_Rect src{region.x, texture.height() - (region.y + region.h), region.w, region.h};

  Vec2 center = screenRect.Center();
  if (o.rotation != 0) {
    Vec2  pivot{screenRect.x + o.pivot.x * screenRect.w, screenRect.y + o.pivot.y * screenRect.h};
    float r = o.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    Vec2  d = center - pivot;
    // SDL turns the picture about its own centre, so a turn about another pivot becomes that turn
    // plus a moved centre: 100x20 at the origin, pivot (0, 0), 90 degrees moves the centre from
    // (50, 10) to (-10, 50).
    center  = pivot + Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  }

  if (std::fabs(o.rotation) < 1e-3f && !o.flipX && !o.flipY) {
    // The plain copy: whole pixels keep an unscaled picture on SDL's fast blit.
    int      w = RoundPx(screenRect.w), h = RoundPx(screenRect.h);
    // Placed from the already rounded size, so a picture sliding by fractions of a pixel keeps its
    // size.
    int      x = RoundPx(center.x - w * 0.5f), y = RoundPx(center.y - h * 0.5f);
    if (w <= 0 || h <= 0) return;
    c.kind = detail::DrawCommand::Kind::Copy;
    c.src  = src;
    c.dst  = ToSdl({x, y, w, h});
    Finish(c, {c.dst.x, c.dst.y, c.dst.w, c.dst.h});
    return;
  }
  SDL_FRect dst{center.x - screenRect.w * 0.5f, Screen::height() - center.y - screenRect.h * 0.5f, screenRect.w,
                screenRect.h};
  c.kind  = detail::DrawCommand::Kind::CopyEx;
  c.flip  = static_cast<std::uint8_t>((o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0));
  c.angle = -o.rotation;  // SDL turns clockwise on a y-down screen; ours turn counter-clockwise
  c.src   = src;
  c.dstF  = dst;
  Finish(c, TurnedBounds(dst, c.angle));
}

void ScreenDraw::DrawSprite(const Sprite& sprite, Rect screenRect, const DrawOptions& options) {
  if (sprite.texture()) DrawTexture(*sprite.texture(), sprite.rect(), screenRect, options);
}

void ScreenDraw::DrawTextureMapped(const Texture& texture, RectInt region, Rect local, const Affine2& m,
                                   DrawOptions options) {
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  // Without a length the up axis has no direction, and the next line divides by it.
  if (sy < 1e-6f) return;
  // The determinant over the up scale gives the width scale with its sign: negative means
  // mirrored.
  float sx    = (m.a * m.d - m.b * m.c) / sy;
  float angle = std::atan2(-m.c, m.d) / kDeg2Rad;
  if (angle > 90 || angle < -90) {
    // Half a turn is the same picture as both mirrors: keep the turn small, mirrors are cheaper.
    angle += angle > 0 ? -180 : 180;
    // For example, 170 degrees unmirrored becomes -10 with both flips.
    sx = -sx;
    sy = -sy;
  }
  float w = std::fabs(sx) * local.w, h = std::fabs(sy) * local.h;
  if (w <= 0 || h <= 0) return;
  // Centring on the mapped centre relies on options.pivot being the middle, since DrawTexture
  // turns about that pivot.
  Vec2 c           = m.Apply(local.Center());
  options.rotation = angle;
  options.flipX    = sx < 0;
  options.flipY    = sy < 0;
  DrawTexture(texture, region, {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, options);
}

void ScreenDraw::FillRect(Rect screenRect, Color color, BlendMode blend) {
  if (!detail::SdlRenderer() || ClippedAway()) return;
  RectInt px = ToPixels(screenRect);
  if (px.Empty() || color.a <= 0) return;
  std::uint32_t argb = Texture::ToArgb(color);
  // An opaque fill can overwrite without blending, with the same result.
  SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                       : (argb >> 24) == 0xFF       ? SDL_BLENDMODE_NONE
                                                    : SDL_BLENDMODE_BLEND;
  detail::DrawCommand c;
  c.kind  = detail::DrawCommand::Kind::Fill;
  c.argb  = argb;
  c.blend = static_cast<std::uint8_t>(mode);
  c.dst   = ToSdl(px);
  Finish(c, {c.dst.x, c.dst.y, c.dst.w, c.dst.h});
}

void ScreenDraw::PushClip(Rect screenRect) {
  RectInt r = ToPixels(screenRect);
  if (!gClips.empty()) r = RectInt::Intersect(r, gClips.back());
  // An empty intersection is still pushed, so the matching PopClip removes the right entry.
  if (r.Empty()) r = {};
  gClips.push_back(r);
}

void ScreenDraw::PopClip() {
  if (gClips.empty()) {
    Log::Warning("ScreenDraw::PopClip without a pushed clip rectangle");
    return;
  }
  gClips.pop_back();
}

// The count lets the renderer warn about a layer that left clips pushed.
int detail::ResetScreenClips() {
  int open = static_cast<int>(gClips.size());
  gClips.clear();
  return open;
}

}  // namespace engine
