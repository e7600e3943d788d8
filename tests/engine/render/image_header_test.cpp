// The size a picture declares, read from its first bytes: what lets a picture from outside be
// refused before it is decoded.
#include "engine/render/image_header.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/texture.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::ReadImageSize;

// Pictures saved through the engine and through SDL_image are read back as raw bytes and given to
// ReadImageSize, next to hand-built headers and damaged input. A table pairs the byte strings with
// the size expected of them, and one loop checks it, so a new case is a new row. The two real
// files have different, unequal sides, so swapped or mixed-up numbers would show.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG signature and IHDR chunk declaring w x h, and nothing after them.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The length must be given: the literal starts with a zero byte, and without the 4 the string
  // would end up empty. 0x0d is the 13 bytes of IHDR data: two sizes of four bytes and the five
  // added last.
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  // Highest byte first, as PNG stores numbers: 16000 is 0x3E80 and becomes 00 00 3E 80.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xff));
  return b + std::string("\x08\x06\0\0\0", 5);
}

class ImageHeader : public EngineFixture {};

TEST_F(ImageHeader, ReadsTheDeclaredSizeOfPngAndJpegAndNothingElse) {
  auto texture = engine::Texture::Create(37, 21);
  const auto png = tempDir_ / "p.png";
  ASSERT_TRUE(texture->SavePng(png.string()));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 53, 19, 32, SDL_PIXELFORMAT_ARGB8888);
  const auto   jpg     = tempDir_ / "p.jpg";
  ASSERT_EQ(IMG_SaveJPG(surface, jpg.string().c_str(), 90), 0);
  SDL_FreeSurface(surface);
  const std::string pngBytes = ReadAll(png), jpgBytes = ReadAll(jpg);

  struct Case {
    const char* what;
    std::string bytes;
    int         width, height;  // 0: no size
  } cases[] = {
      {"a PNG", pngBytes, 37, 21},
      {"a JPEG (its frame after other segments)", jpgBytes, 53, 19},
      {"a PNG header alone, declaring 16000 x 16000", PngHeader(16000, 16000), 16000, 16000},
      {"a PNG cut inside its header", pngBytes.substr(0, 20), 0, 0},
      {"a JPEG cut before its frame", jpgBytes.substr(0, 6), 0, 0},
      {"a PNG declaring no width", PngHeader(0, 5), 0, 0},
      {"a PNG past 31 bits", PngHeader(0x80000000u, 5), 0, 0},
      {"text", "<html>Not found</html>", 0, 0},
      {"nothing", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto size = ReadImageSize(c.bytes);
    // A width of 0 marks a row with no size; it leaves here, before the optional is dereferenced.
    if (c.width == 0) {
      EXPECT_FALSE(size);
      continue;
    }
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
  }
}

}  // namespace
