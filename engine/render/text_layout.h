// Breaks UTF-8 text into lines for one font: at '\n', and at spaces to fit a width (a word
// wider than the width is broken between characters). Internal to the text renderer.
#pragma once
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::detail {

struct TextLine {
  std::string text;
  int         width = 0;  // glyphs only, as TTF_SizeUTF8 gives it
};

struct TextLayout {
  std::vector<TextLine> lines;
  int  lineStep   = 0;      // from one line's top to the next one's
  int  lineHeight = 0;      // one line's box, outline included
  int  outline    = 0;
  int  width      = 0;      // the widest line, outline included
  int  height     = 0;      // every line, outline included
  bool brokeWord  = false;  // a word did not fit on a line of its own
};

// maxWidth 0: no limit (only '\n' breaks). The outline is counted in the width each line must
// fit, so outlined text still fits maxWidth.
TextLayout LayOutText(TTF_Font* font, std::string_view utf8, int maxWidth, float lineSpacing, int outline);

}  // namespace engine::detail
