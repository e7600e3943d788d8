/*
 * Picks the format from the leading bytes, then reads the size from fixed offsets in a PNG or by
 * walking a JPEG's segments up to its frame header. Bounds are checked before the big-endian
 * readers run, because those check nothing themselves. Truncated or malformed headers and zero
 * sizes give no result.
 */
#include "engine/render/image_header.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

std::uint32_t Big32(std::string_view b, std::size_t at) {
  // Going through unsigned char keeps bytes from 0x80 up from being sign-extended.
  auto u = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
  return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}
std::uint32_t Big16(std::string_view b, std::size_t at) {
  return std::uint32_t(static_cast<unsigned char>(b[at])) << 8 | static_cast<unsigned char>(b[at + 1]);
}

std::optional<ImageSize> Png(std::string_view b) {
  // Signature, then the first chunk, which must be IHDR: length, type, width, height.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  const std::uint32_t w = Big32(b, 16), h = Big32(b, 20);
  // Both must fit the int fields of ImageSize.
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return ImageSize{int(w), int(h)};
}

bool IsFrameMarker(unsigned char m) {
  // SOF0-SOF15 but DHT (C4), JPG (C8) and DAC (CC).
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<ImageSize> Jpeg(std::string_view b) {
  std::size_t at = 2;  // past SOI
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
    const std::uint32_t length = Big16(b, at + 2);
    if (length < 2) return std::nullopt;
    if (IsFrameMarker(marker)) {
      // Marker 2 bytes, length 2, precision 1, then height 2 and width 2: nine in all, with height
      // first.
      if (at + 9 > b.size()) return std::nullopt;
      const std::uint32_t h = Big16(b, at + 5), w = Big16(b, at + 7);
      if (w == 0 || h == 0) return std::nullopt;
      return ImageSize{int(w), int(h)};
    }
    // The length counts its own two bytes but not the marker: 16 moves on by 18.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return Png(bytes);
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
    return Jpeg(bytes);
  return std::nullopt;
}

}  // namespace engine
