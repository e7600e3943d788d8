#include "engine/render/draw.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

std::vector<RectInt> gClips;  // screen pixels, y up; each already intersected with the one below

int RoundPx(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

RectInt ToPixels(Rect r) {
  int x0 = RoundPx(r.x), y0 = RoundPx(r.y);
  return {x0, y0, RoundPx(r.x + r.w) - x0, RoundPx(r.y + r.h) - y0};
}

SDL_Rect ToSdl(RectInt r) { return {r.x, Screen::height() - (r.y + r.h), r.w, r.h}; }

bool ClippedAway() { return !gClips.empty() && gClips.back().Empty(); }

void ApplyTopClip() {
  SDL_Renderer* renderer = detail::SdlRenderer();
  if (!renderer) return;
  if (gClips.empty() || gClips.back().Empty()) {
    // An empty clip skips the drawing itself: SDL reads an empty rectangle as no clipping.
    SDL_RenderSetClipRect(renderer, nullptr);
  } else {
    SDL_Rect r = ToSdl(gClips.back());
    SDL_RenderSetClipRect(renderer, &r);
  }
}

}  // namespace

void ScreenDraw::DrawTexture(const Texture& texture, RectInt region, Rect screenRect, const DrawOptions& o) {
  SDL_Renderer* renderer = detail::SdlRenderer();
  if (!renderer || ClippedAway()) return;
  region = RectInt::Intersect(region, texture.bounds());
  if (region.Empty() || screenRect.w <= 0 || screenRect.h <= 0 || o.tint.a <= 0) return;
  SDL_Texture* gpu = texture.PrepareGpu(o.tint, o.blend);
  if (!gpu) return;
  SDL_Rect src{region.x, texture.height() - (region.y + region.h), region.w, region.h};

  Vec2 center = screenRect.Center();
  if (o.rotation != 0) {
    Vec2  pivot{screenRect.x + o.pivot.x * screenRect.w, screenRect.y + o.pivot.y * screenRect.h};
    float r = o.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    Vec2  d = center - pivot;
    center  = pivot + Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  }

  if (std::fabs(o.rotation) < 1e-3f && !o.flipX && !o.flipY) {
    // The plain copy: whole pixels keep an unscaled picture on SDL's fast blit.
    int      w = RoundPx(screenRect.w), h = RoundPx(screenRect.h);
    int      x = RoundPx(center.x - w * 0.5f), y = RoundPx(center.y - h * 0.5f);
    SDL_Rect dst = ToSdl({x, y, w, h});
    if (w > 0 && h > 0) SDL_RenderCopy(renderer, gpu, &src, &dst);
    return;
  }
  SDL_FRect dst{center.x - screenRect.w * 0.5f, Screen::height() - center.y - screenRect.h * 0.5f, screenRect.w,
                screenRect.h};
  int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise on a y-down screen; ours turn counter-clockwise.
  SDL_RenderCopyExF(renderer, gpu, &src, &dst, -o.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void ScreenDraw::DrawSprite(const Sprite& sprite, Rect screenRect, const DrawOptions& options) {
  if (sprite.texture()) DrawTexture(*sprite.texture(), sprite.rect(), screenRect, options);
}

void ScreenDraw::DrawTextureMapped(const Texture& texture, RectInt region, Rect local, const Affine2& m,
                                   DrawOptions options) {
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  if (sy < 1e-6f) return;
  float sx    = (m.a * m.d - m.b * m.c) / sy;
  float angle = std::atan2(-m.c, m.d) / kDeg2Rad;
  if (angle > 90 || angle < -90) {
    // Half a turn is the same picture as both mirrors: keep the turn small, mirrors are cheaper.
    angle += angle > 0 ? -180 : 180;
    sx = -sx;
    sy = -sy;
  }
  float w = std::fabs(sx) * local.w, h = std::fabs(sy) * local.h;
  if (w <= 0 || h <= 0) return;
  Vec2 c           = m.Apply(local.Center());
  options.rotation = angle;
  options.flipX    = sx < 0;
  options.flipY    = sy < 0;
  DrawTexture(texture, region, {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, options);
}

void ScreenDraw::FillRect(Rect screenRect, Color c, BlendMode blend) {
  SDL_Renderer* renderer = detail::SdlRenderer();
  if (!renderer || ClippedAway()) return;
  RectInt px = ToPixels(screenRect);
  if (px.Empty() || c.a <= 0) return;
  std::uint32_t argb = Texture::ToArgb(c);
  SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                       : (argb >> 24) == 0xFF       ? SDL_BLENDMODE_NONE
                                                    : SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(renderer, mode);
  SDL_SetRenderDrawColor(renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
  SDL_Rect r = ToSdl(px);
  SDL_RenderFillRect(renderer, &r);
}

void ScreenDraw::PushClip(Rect screenRect) {
  RectInt r = ToPixels(screenRect);
  if (!gClips.empty()) r = RectInt::Intersect(r, gClips.back());
  if (r.Empty()) r = {};
  gClips.push_back(r);
  ApplyTopClip();
}

void ScreenDraw::PopClip() {
  if (gClips.empty()) {
    Log::Warning("ScreenDraw::PopClip without a pushed clip rectangle");
    return;
  }
  gClips.pop_back();
  ApplyTopClip();
}

int detail::ResetScreenClips() {
  int open = static_cast<int>(gClips.size());
  gClips.clear();
  ApplyTopClip();
  return open;
}

}  // namespace engine
