/*
 * Converts colours between CMYK percentages, hexadecimal numbers or text, and the engine's 0..1
 * channels.
 */
#include "frame/manager_palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int Byte(float channel) { return int(std::lround(std::clamp(channel, 0.f, 1.f) * 255)); }

}  // namespace

engine::Color ManagerPalette::CMYK2Color(int c, int m, int y, int k) {
  // Black scales the other three inks: c = 100, k = 50 with no m or y gives black = 0.5 and the
  // colour (0, 0.5, 0.5).
  float black = 1 - k / 100.f;
  return {(1 - c / 100.f) * black, (1 - m / 100.f) * black, (1 - y / 100.f) * black, 1};
}

engine::Color ManagerPalette::Hex2Color(int hex, float alpha) {
  return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, alpha};
}

std::string ManagerPalette::Color2Hex(engine::Color color) {
  // Exactly '#', six digits and the terminator; the clamp in Byte holds each channel to two
  // digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b));
  return text;
}

engine::Color ManagerPalette::Hex2Color(std::string_view text) {
  int value = 0;
  bool ok   = text.size() >= 6;
  for (std::size_t i = 0; ok && i < 6; ++i) {
    int d = HexDigit(text[i]);
    // A bad digit ends the loop, and the -1 mixed into value is dropped by the black fallback
    // below.
    ok    = d >= 0;
    value = value * 16 + d;
  }
  if (!ok) {
    engine::Log::Warning("Hex2Color: not a colour: \"" + std::string(text) + "\"");
    return {0, 0, 0, 1};
  }
  return Hex2Color(value, 1);
}
