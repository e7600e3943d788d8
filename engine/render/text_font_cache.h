// Open SDL_ttf fonts kept by (file, pixel size, outline), the least recently used closed past
// a cap. Font files are read once into memory, so a new size costs no disk access. Internal to
// the text renderer.
#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::detail {

class TextFontCache {
 public:
  static constexpr int kMaxFonts = 32;

  // The font, opened on first use (and SDL_ttf started); null, with one warning naming the
  // path, when the file cannot be read or opened. outline > 0 gives a font that draws outlines.
  static TTF_Font* Get(const std::string& path, int pixelSize, int outline = 0);
  static int       openCount();  // fonts open now
  static void      Shutdown();   // closes every font, frees the files, stops SDL_ttf
};

}  // namespace engine::detail
