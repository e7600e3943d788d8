/*
 * Turns PNG or JPEG bytes into a texture in two steps, so that the slow one can run off the main
 * thread. DecodePixels checks the declared size before a decoder allocates anything, then decodes
 * into tightly packed ARGB rows, top first. ToTexture copies those rows into a new texture, bottom
 * first. DecodeImage does both in one call.
 */
#include "engine/platform/http_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "engine/render/image_header.h"
#include "engine/render/texture.h"

namespace engine {

bool DecodePixels(const std::string& bytes, int largestSide, std::vector<std::uint32_t>& pixels, int& wide, int& high,
                  std::string& error) {
  std::optional<ImageSize> declared = ReadImageSize(bytes);
  if (!declared) {
    error = "not a PNG or JPEG picture";
    return false;
  }
  // A side equal to the limit passes: with 2048, a 2048 x 2048 picture is decoded and a 2049 x 1
  // one is not.
  if (declared->width > largestSide || declared->height > largestSide) {
    error = "a picture of " + std::to_string(declared->width) + " x " + std::to_string(declared->height) +
            " pixels is larger than " + std::to_string(largestSide) + " x " + std::to_string(largestSide);
    return false;
  }
  // The stream only points at bytes, so bytes must stay unchanged until decoding ends. SDL takes
  // the length as an int, hence the clamp. The 1 passed to IMG_Load_RW makes it close the stream,
  // on failure too.
  SDL_RWops*   rw     = SDL_RWFromConstMem(bytes.data(), int(std::min<std::size_t>(bytes.size(), INT32_MAX)));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = "the picture cannot be decoded";
    return false;
  }
  bool ok = false;
  // The header was checked; a decoder that still made something else is not trusted either.
  if (loaded->w == declared->width && loaded->h == declared->height) {
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
      wide = argb->w;
      high = argb->h;
      pixels.resize(std::size_t(wide) * std::size_t(high));
      SDL_LockSurface(argb);
      // Copied row by row, because the surface's pitch may exceed wide * 4 bytes while pixels has
      // no gaps.
      for (int row = 0; row < high; ++row)
        std::memcpy(pixels.data() + std::size_t(row) * std::size_t(wide),
                    static_cast<const char*>(argb->pixels) + std::ptrdiff_t(row) * argb->pitch, std::size_t(wide) * 4);
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
      ok = true;
    }
  }
  SDL_FreeSurface(loaded);
  if (!ok) error = "the picture cannot be decoded";
  return ok;
}

std::shared_ptr<Texture> ToTexture(const std::vector<std::uint32_t>& pixels, int wide, int high) {
  std::shared_ptr<Texture> texture = Texture::Create(wide, high);
  if (!texture) return nullptr;
  PixelSpan out = texture->pixels();
  for (int row = 0; row < high; ++row)  // texture rows run bottom first
    std::memcpy(out.row(high - 1 - row), pixels.data() + std::size_t(row) * std::size_t(wide), std::size_t(wide) * 4);
  texture->MarkDirty(texture->bounds());
  return texture;
}

std::shared_ptr<Texture> HttpClient::DecodeImage(const std::string& bytes, int largestSide) {
  std::vector<std::uint32_t> pixels;
  int                        wide = 0, high = 0;
  std::string                error;
  if (!DecodePixels(bytes, largestSide, pixels, wide, high, error)) {
    // Empty input also gives null, but without a warning.
    if (!bytes.empty()) Log::Warning("Picture refused: " + error);
    return nullptr;
  }
  return ToTexture(pixels, wide, high);
}

}  // namespace engine
