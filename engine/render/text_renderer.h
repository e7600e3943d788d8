// Text set in Andika (SDL_ttf) into textures: UTF-8 with accents, Polish and Cyrillic, lines
// broken at spaces to fit a width, placed in a box by alignment. Fonts are opened once per
// pixel size and kept.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Texture;

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  int       pixelSize   = 32;     // font size in screen pixels
  bool      bold        = false;
  Color     color       = Color::Black();
  TextAlign align       = TextAlign::UpperLeft;
  bool      wrap        = true;   // break lines to fit the box width
  float     lineSpacing = 1.0f;   // times the font's line height
  // Shrink (down to minPixelSize) until the text fits the box; for labels whose
  // translations differ in length.
  bool      bestFit      = false;
  int       minPixelSize = 10;
  // An outline drawn around the glyphs, in pixels (0: none), and its colour.
  int       outline      = 0;
  Color     outlineColor = Color::Black();
};

struct TextBlock {
  std::shared_ptr<Texture> texture;        // box-sized, transparent around the text; null when empty
  int                      pixelSize = 0;  // the size used (after best fit)
  Vec2                     size;           // the text's own extent in pixels
};

class TextRenderer {
 public:
  // Where Debian's fonts-sil-andika puts Andika: the default font files.
  static constexpr const char* kAndikaRegular = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
  static constexpr const char* kAndikaBold    = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";

  // Regular and bold font files; defaults to Debian's Andika (fonts-sil-andika).
  static void SetFontFiles(const std::string& regular, const std::string& bold);
  // Lays out and draws text into a texture of boxWidth x boxHeight pixels (a side of 0 or less:
  // the text's own extent). Lines that do not fit the box's height are cut off at its bottom.
  static TextBlock Render(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight);
  // The extent the text would take (wrapping at maxWidth when style.wrap; 0: no limit).
  static Vec2 Measure(std::string_view utf8, const TextStyle& style, int maxWidth);
  static void Shutdown();  // closes the fonts
};

}  // namespace engine
