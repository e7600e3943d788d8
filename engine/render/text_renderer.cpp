#include "engine/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/text_compose.h"
#include "engine/render/text_font_cache.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using detail::TextFontCache;
using detail::TextLayout;

struct FontFiles {
  std::string regular = TextRenderer::kAndikaRegular;
  std::string bold    = TextRenderer::kAndikaBold;
};
FontFiles gFiles;

const std::string& FontPath(const TextStyle& style) { return style.bold ? gFiles.bold : gFiles.regular; }

SDL_Color ToSdlColor(Color c) {
  std::uint32_t argb = Texture::ToArgb(c);
  return {Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

bool SizeIsUsable(const TextStyle& style) {
  if (style.pixelSize >= 1) return true;
  Log::Warning("Text not drawn: pixel size " + std::to_string(style.pixelSize) + " is below 1");
  return false;
}

// Text laid out in one font size.
struct Sized {
  int        pixelSize = 0;
  TTF_Font*  font      = nullptr;
  TextLayout layout;
};

Sized LayOut(std::string_view utf8, const TextStyle& style, int pixelSize, int maxWidth) {
  Sized s{pixelSize, TextFontCache::Get(FontPath(style), pixelSize), {}};
  if (s.font) s.layout = detail::LayOutText(s.font, utf8, style.wrap ? maxWidth : 0, style.lineSpacing, style.outline);
  return s;
}

bool Fits(const Sized& s, int boxWidth, int boxHeight) {
  return s.font && s.layout.width <= boxWidth && s.layout.height <= boxHeight && !s.layout.brokeWord;
}

// The largest size from style.pixelSize down to style.minPixelSize at which the text fits the
// box; the smallest when none does. A binary search, started from a guess (and its neighbour)
// of how far the text overflows: fewer layouts, each at a size whose font may be opened anew.
Sized LayOutToFit(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight) {
  int   largest  = style.pixelSize;
  int   smallest = std::clamp(style.minPixelSize, 1, largest);
  Sized first    = LayOut(utf8, style, largest, boxWidth);
  if (!first.font || largest == smallest || Fits(first, boxWidth, boxHeight)) return first;

  // Width and height grow with the size; wrapped text also grows in lines, so its height
  // grows about with the square of the size.
  const TextLayout& l     = first.layout;
  float             ratio = float(boxHeight) / float(std::max(l.height, 1));
  ratio = l.lines.size() > 1 && style.wrap ? std::sqrt(ratio)
                                           : std::min(ratio, float(boxWidth) / float(std::max(l.width, 1)));
  int guess = std::clamp(int(std::floor(float(largest) * ratio)), smallest, largest - 1);

  int   lo = smallest - 1;  // the largest size known to fit (smallest - 1: none yet)
  int   hi = largest - 1;   // every size above hi is known not to fit
  Sized best;
  auto  probe = [&](int size) {
    Sized s = LayOut(utf8, style, size, boxWidth);
    if (!Fits(s, boxWidth, boxHeight)) {
      hi = size - 1;
      return false;
    }
    lo   = size;
    best = std::move(s);
    return true;
  };
  if (probe(guess)) {
    if (guess < hi) probe(guess + 1);
  } else if (guess > smallest) {
    probe(guess - 1);
  }
  while (lo < hi) probe((lo + hi + 1) / 2);
  return lo >= smallest ? best : LayOut(utf8, style, smallest, boxWidth);
}

// Draws every line of the layout into the box; lines are aligned one by one.
void DrawLines(Texture& target, const Sized& sized, const TextStyle& style) {
  const TextLayout& l      = sized.layout;
  int               column = int(style.align) % 3, row = int(style.align) / 3;
  int               spare  = target.height() - l.height;
  // Text taller than the box keeps its first lines.
  int top = spare <= 0 ? 0 : row == 0 ? 0 : row == 1 ? spare / 2 : spare;

  TTF_Font* outlineFont = style.outline > 0 ? TextFontCache::Get(FontPath(style), sized.pixelSize, style.outline)
                                            : nullptr;
  SDL_Color fill = ToSdlColor(style.color), outline = ToSdlColor(style.outlineColor);
  // Outlines first, so that no line's outline covers a neighbour's glyphs.
  for (int pass = outlineFont ? 0 : 1; pass < 2; ++pass) {
    TTF_Font* font  = pass == 0 ? outlineFont : sized.font;
    int       inset = pass == 0 ? 0 : l.outline;  // the glyphs sit inside their outline
    // Rows from this one down are still clear (the glyphs always go over their outline), so a
    // line drawn there is copied rather than blended.
    int drawnBottom = pass == 1 && outlineFont ? target.height() : 0;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      const detail::TextLine& line    = l.lines[i];
      int                     lineTop = top + int(i) * l.lineStep;
      if (lineTop >= target.height()) break;
      if (line.width <= 0) continue;
      int lineWidth = line.width + 2 * l.outline;
      int spareX    = target.width() - lineWidth;
      int left      = column == 0 ? 0 : column == 1 ? spareX / 2 : spareX;

      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), pass == 0 ? outline : fill);
      if (!glyphs) {
        Log::Warning("Text line not drawn: \"" + line.text + "\" (" + TTF_GetError() + ")");
        continue;
      }
      detail::ComposeOver(target, glyphs, left + inset, lineTop + inset, lineTop + inset >= drawnBottom);
      drawnBottom = std::max(drawnBottom, lineTop + inset + glyphs->h);
      SDL_FreeSurface(glyphs);
    }
  }
}

}  // namespace

void TextRenderer::SetFontFiles(const std::string& regular, const std::string& bold) {
  gFiles.regular = regular;
  gFiles.bold    = bold;
}

TextBlock TextRenderer::Render(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight) {
  TextBlock block{nullptr, style.pixelSize, {}};
  if (utf8.empty() || !SizeIsUsable(style)) return block;

  Sized sized = style.bestFit && boxWidth > 0 && boxHeight > 0 ? LayOutToFit(utf8, style, boxWidth, boxHeight)
                                                                : LayOut(utf8, style, style.pixelSize, boxWidth);
  if (!sized.font) return block;  // the font cache named the file
  block.pixelSize = sized.pixelSize;
  block.size      = {float(sized.layout.width), float(sized.layout.height)};

  int width  = boxWidth > 0 ? boxWidth : std::max(sized.layout.width, 1);
  int height = boxHeight > 0 ? boxHeight : std::max(sized.layout.height, 1);
  block.texture = Texture::Create(width, height);
  if (block.texture) DrawLines(*block.texture, sized, style);
  return block;
}

Vec2 TextRenderer::Measure(std::string_view utf8, const TextStyle& style, int maxWidth) {
  if (utf8.empty() || !SizeIsUsable(style)) return {};
  Sized sized = LayOut(utf8, style, style.pixelSize, maxWidth);
  return {float(sized.layout.width), float(sized.layout.height)};
}

void TextRenderer::Shutdown() { TextFontCache::Shutdown(); }

}  // namespace engine
