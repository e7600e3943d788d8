/*
 * Copies the overlap of mask and picture into a new texture the size of the mask, scaling each
 * pixel's alpha by the mask's. Both sprites are read through their own regions.
 */
#include "engine/render/masked_cut.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Texture> MaskedCut(const Sprite& picture, int left, int bottom, const Sprite& mask) {
  if (!picture.texture() || !mask.texture()) {
    Log::Warning("Masked cut not made: the picture or the mask has no texture");
    return nullptr;
  }
  const RectInt from = picture.rect(), shape = mask.rect();
  std::shared_ptr<Texture> out = Texture::Create(shape.w, shape.h);
  if (!out) return nullptr;
  ConstPixelSpan src = std::as_const(*picture.texture()).pixels();
  ConstPixelSpan stencil = std::as_const(*mask.texture()).pixels();
  PixelSpan      dst = out->pixels();
  // Only the rows and columns that fall inside the picture's region are copied.
  const int x0 = std::max(0, -left), x1 = std::min(shape.w, from.w - left);
  const int y0 = std::max(0, -bottom), y1 = std::min(shape.h, from.h - bottom);
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* in   = src.row(from.y + bottom + y) + from.x + left;
    const std::uint32_t* cover = stencil.row(shape.y + y) + shape.x;
    std::uint32_t*       row  = dst.row(y);
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t m = cover[x] >> 24;
      if (m == 0) continue;
      const std::uint32_t p = in[x];
      // Adding 127 rounds to nearest: 100 and 130 give 51, not 50. A picture alpha of 255 yields
      // the mask's alpha exactly.
      const std::uint32_t a = ((p >> 24) * m + 127) / 255;
      row[x] = (a << 24) | (p & 0x00FFFFFFu);
    }
  }
  out->MarkDirty(out->bounds());
  return out;
}

}  // namespace engine
