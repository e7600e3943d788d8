// The colours shared across the game (the transparent ends of every fade, the eraser's colour,
// a few print colours) and conversions between colours and their CMYK and hexadecimal forms.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/math.h"

class ManagerPalette {
 public:
  static constexpr engine::Color TransparentWhite{1, 1, 1, 0};
  static constexpr engine::Color Transparent1{1, 1, 1, 0.1f};
  static constexpr engine::Color TransparentBlack{0, 0, 0, 0};  // the eraser's colour
  static constexpr std::array<engine::Color, 4> Colors{
      engine::Color{0.4f, 0.7f, 0.2f, 1}, engine::Color{0.4f, 0, 0.5f, 1}, engine::Color{0, 0.7f, 0.64f, 1},
      engine::Color{0.85f, 0.7f, 0.23f, 1}};
  // Print colours by name, 24-bit RGB, in this order.
  static constexpr std::array<std::pair<std::string_view, int>, 11> ColorsPantone{{
      {"PANTONE 349C", 0x046A38}, {"PANTONE 355C", 0x009639}, {"PANTONE 7465C", 0x40C1AC},
      {"PANTONE 7404C", 0xF4DA40}, {"PANTONE 291C", 0x9BCBEB}, {"PANTONE 660C", 0x407EC9},
      {"PANTONE 286C", 0x0033A0}, {"PANTONE 282C", 0x041E42}, {"PANTONE 185C", 0xE4002B},
      {"PANTONE 144C", 0xED8B00}, {"PANTONE 7406C", 0xF1C400},
  }};
  // The values of ColorsPantone, in the same order.
  static constexpr std::array<int, 11> ColorsHex = [] {
    std::array<int, 11> hex{};
    for (std::size_t i = 0; i < hex.size(); ++i) hex[i] = ColorsPantone[i].second;
    return hex;
  }();

  // Integer percentages 0..100 to an opaque colour.
  static engine::Color CMYK2Color(int c, int m, int y, int k);
  // 0xRRGGBB with the given alpha.
  static engine::Color Hex2Color(int hex, float alpha);
  // "#RRGGBB", upper-case, alpha left out.
  static std::string Color2Hex(engine::Color color);
  // "RRGGBB" (no '#'), opaque. Anything else is a warning naming the text, and opaque black.
  static engine::Color Hex2Color(std::string_view text);
};
