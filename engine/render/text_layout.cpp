#include "engine/render/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// U+0300 to U+036F: accents typed after their letter (as in "е" + U+0308 for "ё"), which stay on
// the letter's line.
bool IsCombiningMarkAt(std::string_view p, std::size_t i) {
  if (i + 1 >= p.size()) return false;
  auto lead = static_cast<unsigned char>(p[i]), next = static_cast<unsigned char>(p[i + 1]);
  return (lead == 0xCC && next >= 0x80 && next <= 0xBF) || (lead == 0xCD && next >= 0x80 && next <= 0xAF);
}

class LineBreaker {
 public:
  LineBreaker(TTF_Font* font, int limit, TextLayout& layout) : font_(font), limit_(limit), layout_(layout) {}

  void Paragraph(std::string_view p) {
    int whole = Width(p);
    if (limit_ <= 0 || whole <= limit_) {
      Add(p, whole);
      return;
    }
    // Each line is measured first at the word end its length in bytes suggests, then a word at a
    // time from there: two or three measurements a line rather than one for each word.
    float       bytesPerLine = float(limit_) * float(p.size()) / float(whole);
    std::size_t pos          = 0;
    while (pos < p.size()) {
      ends_.assign(1, WordEnd(p, pos));
      std::size_t k = 0;
      for (std::size_t e; (e = EndAt(p, k + 1)) != kNone && float(e - pos) <= bytesPerLine;) ++k;

      int  width = Width(p.substr(pos, ends_[k] - pos));
      bool fits  = width <= limit_;
      if (fits) {
        for (std::size_t e; (e = EndAt(p, k + 1)) != kNone; ++k) {
          int next = Width(p.substr(pos, e - pos));
          if (next > limit_) break;
          width = next;
        }
      } else {
        while (!fits && k > 0) {
          width = Width(p.substr(pos, ends_[--k] - pos));
          fits  = width <= limit_;
        }
      }
      std::size_t lineEnd = ends_[k];
      if (!fits) {
        lineEnd           = CharactersThatFit(p, pos, ends_[0], width);
        layout_.brokeWord = true;
      }
      Add(p.substr(pos, lineEnd - pos), width);
      pos = lineEnd;
      // The spaces where a line breaks belong to neither line.
      while (pos < p.size() && p[pos] == ' ') ++pos;
    }
  }

 private:
  int Width(std::string_view s) {
    if (s.empty()) return 0;
    scratch_.assign(s);  // SDL_ttf wants the text zero-terminated
    int w = 0, h = 0;
    return TTF_SizeUTF8(font_, scratch_.c_str(), &w, &h) == 0 ? w : 0;
  }

  static constexpr std::size_t kNone = std::string_view::npos;

  // The k-th word end from the line's start (0: the first word's), found on demand; kNone past
  // the paragraph's end.
  std::size_t EndAt(std::string_view p, std::size_t k) {
    while (ends_.size() <= k) {
      if (ends_.back() == p.size()) return kNone;
      ends_.push_back(WordEnd(p, ends_.back()));
    }
    return ends_[k];
  }

  // The end of the word after pos, with the spaces before it.
  static std::size_t WordEnd(std::string_view p, std::size_t pos) {
    while (pos < p.size() && p[pos] == ' ') ++pos;
    while (pos < p.size() && p[pos] != ' ') ++pos;
    return pos;
  }

  // The end of the longest run of whole characters of p[start, end) that fits; always at least
  // one character, so a box narrower than a letter still shows every letter.
  std::size_t CharactersThatFit(std::string_view p, std::size_t start, std::size_t end, int& width) {
    std::vector<std::size_t> ends;  // after each character, its combining marks included
    for (std::size_t i = start; i < end;) {
      ++i;
      while (i < end && (IsContinuationByte(p[i]) || IsCombiningMarkAt(p, i))) ++i;
      ends.push_back(i);
    }
    // Widths grow with the characters: search for the last one that fits.
    std::size_t lo = 0, hi = ends.size();  // the first lo characters fit; more than hi do not
    int         loWidth = -1;
    while (lo < hi) {
      std::size_t mid = (lo + hi + 1) / 2;
      int         w   = Width(p.substr(start, ends[mid - 1] - start));
      if (w <= limit_) {
        lo      = mid;
        loWidth = w;
      } else {
        hi = mid - 1;
      }
    }
    if (lo == 0) {
      width = Width(p.substr(start, ends[0] - start));
      return ends[0];
    }
    width = loWidth;
    return ends[lo - 1];
  }

  void Add(std::string_view text, int width) { layout_.lines.push_back({std::string(text), width}); }

  TTF_Font*                font_;
  int                      limit_;  // widest line in pixels; 0: no limit
  TextLayout&              layout_;
  std::string              scratch_;
  std::vector<std::size_t> ends_;   // word ends of the line being laid out
};

}  // namespace

TextLayout LayOutText(TTF_Font* font, std::string_view utf8, int maxWidth, float lineSpacing, int outline) {
  TextLayout layout;
  layout.outline = std::max(outline, 0);
  int limit      = maxWidth > 0 ? std::max(maxWidth - 2 * layout.outline, 1) : 0;

  LineBreaker breaker(font, limit, layout);
  for (std::size_t start = 0;;) {
    std::size_t      newline   = utf8.find('\n', start);
    std::string_view paragraph = utf8.substr(start, newline == std::string_view::npos ? newline : newline - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    breaker.Paragraph(paragraph);
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }

  layout.lineStep   = std::max(1, int(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
  layout.lineHeight = TTF_FontHeight(font) + 2 * layout.outline;
  for (const TextLine& line : layout.lines)
    if (line.width > 0) layout.width = std::max(layout.width, line.width + 2 * layout.outline);
  layout.height = int(layout.lines.size() - 1) * layout.lineStep + layout.lineHeight;
  return layout;
}

}  // namespace engine::detail
