/*
 * Blends a surface into a texture pixel by pixel, or copies rows when the target is known to be
 * clear. ComposeOver clips first, then walks the surface from the top down while writing texture
 * rows from the bottom-up side, and finally marks the touched rectangle dirty.
 */
#include "engine/render/text_compose.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/render/texture.h"

namespace engine::detail {
namespace {

// Source over destination, both with straight (not premultiplied) alpha.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  std::uint32_t sa = src >> 24, da = dst >> 24;
  // These exits also leave both alphas above zero, so the division by out below is defined.
  if (sa == 255 || da == 0) return src;
  if (sa == 0) return dst;
  // White at alpha 128 over opaque black: sw = 32640, dw = 32385, out = 65025, which gives alpha
  // 255 and channels of 128.
  std::uint32_t dw  = da * (255 - sa);  // the destination's weight, times 255
  std::uint32_t sw  = sa * 255;
  std::uint32_t out = sw + dw;          // the result's alpha, times 255
  auto channel = [&](int shift) {
    std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    return ((s * sw + d * dw + out / 2) / out) << shift;
  };
  return ((out + 127) / 255) << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

void ComposeOver(Texture& target, SDL_Surface* source, int left, int top, bool targetIsClear) {
  if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  int x0 = std::max(left, 0), x1 = std::min(left + source->w, target.width());
  int y0 = std::max(top, 0), y1 = std::min(top + source->h, target.height());
  if (x0 >= x1 || y0 >= y1) return;

  if (SDL_MUSTLOCK(source)) SDL_LockSurface(source);
  PixelSpan px = target.pixels();
  for (int y = y0; y < y1; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                             std::ptrdiff_t(y - top) * source->pitch) +
                      (x0 - left);
    // Texture row 0 is the bottom one: in a texture 10 high, y = 0 goes to row 9.
    std::uint32_t* dst = px.row(target.height() - 1 - y) + x0;
    if (targetIsClear)
      std::memcpy(dst, src, std::size_t(x1 - x0) * 4);
    else
      for (int x = x0; x < x1; ++x, ++src, ++dst) *dst = Over(*src, *dst);
  }
  if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
  // The rectangle counts from the bottom too, so y1 gives its lower edge: rows 0 to 3 from the top
  // of 10 start at 6.
  target.MarkDirty({x0, target.height() - y1, x1 - x0, y1 - y0});
}

}  // namespace engine::detail
