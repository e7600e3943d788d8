// Text in Andika: scripts, line breaking, the nine alignments, best fit, outlines, and what
// happens without a font or without text.
#include "engine/render/text_renderer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/text_font_cache.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::TextAlign;
using engine::TextBlock;
using engine::TextRenderer;
using engine::TextStyle;
using engine::Texture;

constexpr Color kInk{0.8f, 0.1f, 0.3f, 1};
constexpr Color kRim{0.1f, 0.2f, 0.9f, 1};

const char* const kPolish   = "Zażółć gęślą jaźń";
const char* const kCyrillic = "Съешь же ещё этих мягких французских булок";
// No dotted letters: each line of ink is one unbroken band of rows.
const char* const kSentence = "Come and play on the bumpy road to the seaside today";
const char* const kLongWord = "Pneumonoultramicroscopicsilicovolcanoconiosis";

// The bounding box of the pixels that pass a test, among rows rowFrom to rowTo (excluded), y up;
// w 0 when there are none.
template <typename Test>
engine::RectInt InkBounds(const Texture& t, Test is, int rowFrom = 0, int rowTo = INT_MAX) {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  for (int y = std::max(rowFrom, 0); y < std::min(rowTo, t.height()); ++y)
    for (int x = 0; x < t.width(); ++x)
      if (is(t.GetPixel(x, y))) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool IsInk(Color c) { return c.a > 0.5f; }
engine::RectInt InkBounds(const Texture& t) { return InkBounds(t, IsInk); }

// The bounds of each run of rows holding ink, from the top: one for each line of plain text.
std::vector<engine::RectInt> InkLines(const Texture& t) {
  std::vector<engine::RectInt> lines;
  int                          runTop = -1;  // the row above which the current run started
  for (int y = t.height() - 1; y >= -1; --y) {
    bool ink = false;
    for (int x = 0; y >= 0 && x < t.width() && !ink; ++x) ink = t.GetPixel(x, y).a > 0.2f;
    if (ink && runTop < 0) runTop = y + 1;
    if (!ink && runTop >= 0) {
      lines.push_back(InkBounds(t, [](Color c) { return c.a > 0.2f; }, y + 1, runTop));
      runTop = -1;
    }
  }
  return lines;
}

int InkBands(const Texture& t) { return int(InkLines(t).size()); }

// All the ink there is: the sum of the alphas.
double InkAmount(const Texture& t) {
  double sum = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) sum += t.GetPixel(x, y).a;
  return sum;
}

// Like PixelIs, without building a message for each pixel that differs.
bool Matches(Color got, Color want) {
  constexpr float kTolerance = 2.5f / 255;
  return std::fabs(got.r - want.r) <= kTolerance && std::fabs(got.g - want.g) <= kTolerance &&
         std::fabs(got.b - want.b) <= kTolerance && std::fabs(got.a - want.a) <= kTolerance;
}

bool SameRgb(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.6f / 255 && std::fabs(a.g - b.g) < 0.6f / 255 && std::fabs(a.b - b.b) < 0.6f / 255;
}

TextStyle Style(int pixelSize, TextAlign align = TextAlign::UpperLeft) {
  TextStyle s;
  s.pixelSize = pixelSize;
  s.color     = kInk;
  s.align     = align;
  return s;
}

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::Clear(); }
  void TearDown() override {
    TextRenderer::SetFontFiles(TextRenderer::kAndikaRegular, TextRenderer::kAndikaBold);
    TextRenderer::Shutdown();
  }
  static int Warnings(const std::string& text) {
    int n = 0;
    for (auto& l : engine::Log::Lines())
      n += l.level == engine::LogLevel::Warning && l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(TextRendererTest, LatinPolishAndCyrillicDrawInTheTextColour) {
  for (const char* text : {"Railbury trains", kPolish, kCyrillic}) {
    SCOPED_TRACE(text);
    for (bool bold : {false, true}) {
      TextStyle style = Style(32);
      style.bold      = bold;
      TextBlock block = TextRenderer::Render(text, style, 900, 80);
      ASSERT_TRUE(block.texture);
      EXPECT_EQ(block.texture->width(), 900);
      EXPECT_EQ(block.texture->height(), 80);
      EXPECT_EQ(block.pixelSize, 32);
      EXPECT_GT(block.size.x, 100);
      EXPECT_LE(block.size.x, 900);

      // Glyph edges are the text colour, partly transparent: never darkened toward black.
      int solid = 0, off = 0;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 900; ++x) {
          Color c = block.texture->GetPixel(x, y);
          if (c.a == 0) continue;
          solid += Matches(c, kInk) ? 1 : 0;
          off += SameRgb(c, kInk) ? 0 : 1;
        }
      EXPECT_GT(solid, 300);
      EXPECT_EQ(off, 0);
    }
  }
}

TEST_F(TextRendererTest, DiacriticsAddInkAboveAndBelowTheBareLetters) {
  // Missing glyphs would all be the same box; real ones carry their marks.
  TextStyle       style = Style(48);
  engine::RectInt bare  = InkBounds(*TextRenderer::Render("Zazolc gesla", style, 600, 100).texture);
  engine::RectInt marks = InkBounds(*TextRenderer::Render("Żaźółć gęślą", style, 600, 100).texture);
  EXPECT_GT(marks.y + marks.h, bare.y + bare.h);  // dots and acutes above
  EXPECT_EQ(marks.y, bare.y);                     // g's tail already reaches lowest
  engine::RectInt ye  = InkBounds(*TextRenderer::Render("Ее", style, 600, 100).texture);
  engine::RectInt yo  = InkBounds(*TextRenderer::Render("Ёё", style, 600, 100).texture);
  EXPECT_GT(yo.y + yo.h, ye.y + ye.h);
}

TEST_F(TextRendererTest, GlyphsStandUpright) {
  // A T's bar is at its top: a texture copied upside down would have it at the bottom.
  auto            texture = TextRenderer::Render("T", Style(96), 120, 300).texture;
  const Texture&  t       = *texture;
  engine::RectInt ink     = InkBounds(t);
  ASSERT_GT(ink.h, 40);
  auto inkInRow = [&](int y) { return CountInRow(t, y, 0, t.width(), kInk); };
  EXPECT_GT(inkInRow(ink.y + ink.h - 3), 3 * inkInRow(ink.y + 2));
  // Upper-left text starts at the top of its box (below the line's room for stacked accents).
  EXPECT_LT(t.height() - (ink.y + ink.h), 60);
  EXPECT_GT(ink.y, 150);
}

TEST_F(TextRendererTest, LinesBreakAtNewlinesAndAtSpacesToFitTheWidth) {
  TextStyle    style   = Style(32);
  engine::Vec2 oneLine = TextRenderer::Measure(kSentence, style, 0);
  engine::Vec2 narrow  = TextRenderer::Measure(kSentence, style, 260);
  EXPECT_GT(oneLine.x, 600);
  EXPECT_LE(narrow.x, 260);
  EXPECT_GE(narrow.y, 3 * oneLine.y);

  // Drawn, the same lines: one band of ink each, and every letter still there.
  TextBlock wide    = TextRenderer::Render(kSentence, style, 1200, 400);
  TextBlock wrapped = TextRenderer::Render(kSentence, style, 260, 400);
  EXPECT_EQ(wrapped.size, narrow);
  EXPECT_EQ(InkBands(*wide.texture), 1);
  std::vector<engine::RectInt> lines = InkLines(*wrapped.texture);
  EXPECT_GE(lines.size(), 3u);
  for (const engine::RectInt& line : lines) EXPECT_LE(line.x, 4) << "a line starts with a space";
  EXPECT_NEAR(InkAmount(*wrapped.texture), InkAmount(*wide.texture), 0.01 * InkAmount(*wide.texture));
  // The lines fill most of the narrow width.
  EXPECT_GT(InkBounds(*wrapped.texture).w, 200);

  // Without wrapping only newlines break.
  style.wrap = false;
  EXPECT_EQ(TextRenderer::Measure(kSentence, style, 260), oneLine);
  engine::Vec2 two = TextRenderer::Measure("Come and play\non the road", style, 0);
  EXPECT_NEAR(two.y, 2 * oneLine.y, 1);
  EXPECT_LT(two.x, oneLine.x);
  EXPECT_EQ(TextRenderer::Measure("Come and play\r\non the road", style, 0), two);
  EXPECT_EQ(InkBands(*TextRenderer::Render("Come and play\r\n\non the road", style, 400, 300).texture), 2);

  // Line spacing stretches the step from line to line.
  style.lineSpacing = 1.5f;
  EXPECT_NEAR(TextRenderer::Measure("Come and play\non the road", style, 0).y, 2.5f * oneLine.y, 1.5f);
}

TEST_F(TextRendererTest, AWordWiderThanTheBoxIsBrokenBetweenLetters) {
  TextStyle    style = Style(32);
  engine::Vec2 whole = TextRenderer::Measure(kLongWord, style, 0);
  engine::Vec2 cut   = TextRenderer::Measure(kLongWord, style, 150);
  ASSERT_GT(whole.x, 500);
  EXPECT_LE(cut.x, 150);
  EXPECT_GT(cut.x, 120);  // the lines are filled, not cut a letter at a time
  EXPECT_GE(cut.y, 4 * whole.y);

  // Each line holds as many letters as fit: the same count a letter-by-letter fill gives.
  int lines = 0;
  for (std::string rest = kLongWord; !rest.empty(); ++lines) {
    std::size_t n = 1;
    while (n < rest.size() && TextRenderer::Measure(rest.substr(0, n + 1), style, 0).x <= 150) ++n;
    rest.erase(0, n);
  }
  EXPECT_NEAR(cut.y, lines * whole.y, 1);

  TextBlock wide   = TextRenderer::Render(kLongWord, style, 900, 60);
  TextBlock broken = TextRenderer::Render(kLongWord, style, 150, 400);
  EXPECT_NEAR(InkAmount(*broken.texture), InkAmount(*wide.texture), 0.01 * InkAmount(*wide.texture));

  // Narrower than one letter: a letter a line, none dropped.
  engine::Vec2 sliver = TextRenderer::Measure("Abc", style, 3);
  EXPECT_NEAR(sliver.y, 3 * whole.y, 1);
  // An accent typed after its letter (U+0308 on this "ё") stays with it.
  EXPECT_NEAR(TextRenderer::Measure("ещ\xD0\xB5\xCC\x88", style, 3).y, 3 * whole.y, 1);
}

TEST_F(TextRendererTest, EachAlignmentPutsTheInkInItsPartOfTheBox) {
  struct Case {
    TextAlign align;
    int       column, row;  // 0 left / upper, 1 centre / middle, 2 right / lower
  };
  const Case cases[] = {
      {TextAlign::UpperLeft, 0, 0},   {TextAlign::UpperCenter, 1, 0},   {TextAlign::UpperRight, 2, 0},
      {TextAlign::MiddleLeft, 0, 1},  {TextAlign::MiddleCenter, 1, 1},  {TextAlign::MiddleRight, 2, 1},
      {TextAlign::LowerLeft, 0, 2},   {TextAlign::LowerCenter, 1, 2},   {TextAlign::LowerRight, 2, 2},
  };
  constexpr int kW = 600, kH = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    TextBlock block = TextRenderer::Render("Hello", Style(40, c.align), kW, kH);
    ASSERT_TRUE(block.texture);
    engine::RectInt ink = InkBounds(*block.texture);
    ASSERT_GT(ink.w, 60);
    int left = ink.x, right = kW - (ink.x + ink.w);
    int bottom = ink.y, top = kH - (ink.y + ink.h);
    switch (c.column) {
      case 0: EXPECT_LE(left, 6); break;
      case 1: EXPECT_NEAR(left, right, 4); break;
      case 2: EXPECT_LE(right, 6); break;
    }
    // The line's box has room above the capitals for stacked accents, so the ink sits a little
    // inside the box's top.
    switch (c.row) {
      case 0: EXPECT_LE(top, 30); EXPECT_GT(bottom, kH / 2); break;
      case 1: EXPECT_NEAR(top, bottom, 20); break;
      case 2: EXPECT_LE(bottom, 20); EXPECT_GT(top, kH / 2); break;
    }
  }
}

TEST_F(TextRendererTest, EachLineIsAlignedOnItsOwn) {
  for (TextAlign align : {TextAlign::UpperCenter, TextAlign::UpperRight}) {
    SCOPED_TRACE(int(align));
    constexpr int kH = 200;
    auto t = TextRenderer::Render("Hello there, trains\nHello", Style(40, align), 600, kH).texture;
    ASSERT_TRUE(t);
    // The first line's ink is in the top line's rows, the second's in the next.
    int step = int(TextRenderer::Measure("Hello\nHello", Style(40), 0).y -
                   TextRenderer::Measure("Hello", Style(40), 0).y);
    engine::RectInt first  = InkBounds(*t, IsInk, kH - step, kH);
    engine::RectInt second = InkBounds(*t, IsInk, kH - 2 * step, kH - step);
    ASSERT_GT(first.w, second.w + 100);
    if (align == TextAlign::UpperRight) {
      EXPECT_NEAR(first.x + first.w, 600, 6);
      EXPECT_NEAR(second.x + second.w, 600, 6);
    } else {
      EXPECT_NEAR(first.x + first.w / 2, 300, 3);
      EXPECT_NEAR(second.x + second.w / 2, 300, 3);
    }
  }
}

TEST_F(TextRendererTest, LinesBeyondTheBoxAreCutOffAndTheFirstStays) {
  TextStyle style = Style(32);
  int       line  = int(TextRenderer::Measure("Aaa", style, 0).y);
  auto      alone = TextRenderer::Render("Aaa", style, 300, line).texture;
  ASSERT_TRUE(alone);
  ASSERT_GT(InkAmount(*alone), 100);
  for (TextAlign align : {TextAlign::UpperLeft, TextAlign::MiddleLeft, TextAlign::LowerLeft}) {
    SCOPED_TRACE(int(align));
    style.align     = align;
    TextBlock block = TextRenderer::Render("Aaa\nBbb\nCcc", style, 300, line);
    EXPECT_GT(block.size.y, 2 * line);
    ASSERT_TRUE(block.texture);
    ASSERT_EQ(block.texture->height(), line);
    int differing = 0;
    for (int y = 0; y < line; ++y)
      for (int x = 0; x < 300; ++x) differing += block.texture->GetPixelRaw(x, y) != alone->GetPixelRaw(x, y);
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(TextRendererTest, ABoxOfNoSizeTakesTheTextsOwnExtent) {
  TextBlock block = TextRenderer::Render("Hello\nthere", Style(30), 0, 0);
  ASSERT_TRUE(block.texture);
  EXPECT_EQ(block.texture->width(), int(block.size.x));
  EXPECT_EQ(block.texture->height(), int(block.size.y));
  EXPECT_EQ(InkBands(*block.texture), 2);
}

TEST_F(TextRendererTest, BestFitTakesTheLargestSizeThatFits) {
  struct Case {
    const char* text;
    int         boxW, boxH;
    bool        wrap, shrinks;
  };
  const Case cases[] = {
      {kSentence, 300, 120, true, true},          // until the wrapped lines fit
      {kCyrillic, 400, 60, false, true},          // one line: to the width
      {"Play", 300, 120, true, false},            // fits at the largest size already
      {"Zagraj teraz", 120, 50, true, true},      // until the words fit, on one line or two
      {"Lokomotywownia", 250, 400, true, true},   // room for the word in pieces: kept whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style    = Style(64, TextAlign::MiddleCenter);
    style.wrap         = c.wrap;
    style.bestFit      = true;
    style.minPixelSize = 8;
    TextBlock block    = TextRenderer::Render(c.text, style, c.boxW, c.boxH);
    ASSERT_TRUE(block.texture);
    EXPECT_EQ(block.texture->width(), c.boxW);
    EXPECT_EQ(block.texture->height(), c.boxH);

    auto fitsAt = [&](int size) {
      TextStyle s = style;
      s.pixelSize = size;
      engine::Vec2 m = TextRenderer::Measure(c.text, s, c.boxW);
      // A word broken between letters does not count as fitting.
      bool             wordsWhole = true;
      std::string_view text       = c.text;
      s.wrap                      = false;
      for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end        = std::min(text.find(' ', at), text.size());
        wordsWhole = wordsWhole && TextRenderer::Measure(text.substr(at, end - at), s, 0).x <= c.boxW;
      }
      return m.x <= c.boxW && m.y <= c.boxH && wordsWhole;
    };
    EXPECT_TRUE(fitsAt(block.pixelSize)) << "size " << block.pixelSize;
    if (block.pixelSize < 64) {
      EXPECT_FALSE(fitsAt(block.pixelSize + 1)) << "size " << block.pixelSize;
    }
    TextStyle used = style;
    used.pixelSize = block.pixelSize;
    EXPECT_EQ(block.size, TextRenderer::Measure(c.text, used, c.boxW));
    EXPECT_EQ(block.pixelSize < 64, c.shrinks) << "size " << block.pixelSize;
  }
}

TEST_F(TextRendererTest, BestFitNeverGoesBelowTheSmallestSize) {
  TextStyle style    = Style(40);
  style.bestFit      = true;
  style.minPixelSize = 20;
  TextBlock block    = TextRenderer::Render(kCyrillic, style, 100, 30);
  EXPECT_EQ(block.pixelSize, 20);
  ASSERT_TRUE(block.texture);
  EXPECT_GT(InkAmount(*block.texture), 50);  // too big for the box, still drawn
}

TEST_F(TextRendererTest, AnOutlineInItsColourSurroundsTheGlyphs) {
  constexpr int kOutline = 3;
  TextStyle     plain    = Style(48);
  TextStyle     outlined = plain;
  outlined.outline       = kOutline;
  outlined.outlineColor  = kRim;
  auto bareTexture = TextRenderer::Render("Hello", plain, 300, 100).texture;
  auto rimTexture  = TextRenderer::Render("Hello", outlined, 300, 100).texture;
  ASSERT_TRUE(bareTexture && rimTexture);
  const Texture& bare = *bareTexture;
  const Texture& rim  = *rimTexture;

  auto fill    = [](Color c) { return c.a > 0.5f && c.r > c.b; };
  int rimPixels = 0;
  for (int y = 0; y < rim.height(); ++y)
    for (int x = 0; x < rim.width(); ++x) rimPixels += Matches(rim.GetPixel(x, y), kRim) ? 1 : 0;
  EXPECT_GT(rimPixels, 300);

  // The glyphs are where they would be without an outline, moved in by its width...
  engine::RectInt glyphs = InkBounds(rim, fill), alone = InkBounds(bare, fill);
  EXPECT_EQ(glyphs.x, alone.x + kOutline);
  EXPECT_EQ(glyphs.y, alone.y - kOutline);
  EXPECT_EQ(glyphs.w, alone.w);
  EXPECT_EQ(glyphs.h, alone.h);
  // ...and the outline reaches about its width past them on every side.
  engine::RectInt ring = InkBounds(rim);
  EXPECT_NEAR(glyphs.x - ring.x, kOutline, 1);
  EXPECT_NEAR(ring.x + ring.w - (glyphs.x + glyphs.w), kOutline, 1);
  EXPECT_NEAR(glyphs.y - ring.y, kOutline, 1);
  EXPECT_NEAR(ring.y + ring.h - (glyphs.y + glyphs.h), kOutline, 1);
  // Each fill pixel that was solid without an outline is solid and untouched by it now.
  int spoilt = 0;
  for (int y = 0; y < bare.height(); ++y)
    for (int x = 0; x < bare.width(); ++x)
      if (Matches(bare.GetPixel(x, y), kInk))
        spoilt += Matches(rim.GetPixel(x + kOutline, y - kOutline), kInk) ? 0 : 1;
  EXPECT_EQ(spoilt, 0);
  // Where a glyph's edge is partly covered it mixes with the solid outline beneath by its
  // coverage, staying opaque.
  int edges = 0, mixedWrong = 0;
  for (int y = 0; y < bare.height(); ++y)
    for (int x = 0; x < bare.width(); ++x) {
      float coverage = bare.GetPixel(x, y).a;
      if (coverage < 0.1f || coverage > 0.9f) continue;
      ++edges;
      Color want = Color::Lerp(kRim, kInk, coverage);
      Color got  = rim.GetPixel(x + kOutline, y - kOutline);
      bool  near = std::fabs(got.r - want.r) < 0.02f && std::fabs(got.g - want.g) < 0.02f &&
                  std::fabs(got.b - want.b) < 0.02f && got.a > 0.99f;
      mixedWrong += near ? 0 : 1;
    }
  EXPECT_GT(edges, 50);
  EXPECT_EQ(mixedWrong, 0);
  EXPECT_EQ(TextRenderer::Measure("Hello", outlined, 0).x, TextRenderer::Measure("Hello", plain, 0).x + 2 * kOutline);
}

TEST_F(TextRendererTest, AMissingFontWarnsOnceAndGivesAnEmptyBlock) {
  const std::string missing = "/nonexistent/fonts/Nothing-Regular.ttf";
  TextRenderer::SetFontFiles(missing, TextRenderer::kAndikaBold);
  for (int i = 0; i < 3; ++i) {
    TextBlock block = TextRenderer::Render("Hello", Style(32), 200, 50);
    EXPECT_FALSE(block.texture);
    EXPECT_EQ(block.size, engine::Vec2{});
    EXPECT_EQ(TextRenderer::Measure("Hello", Style(32), 0), engine::Vec2{});
  }
  EXPECT_EQ(Warnings(missing), 1);

  // The bold file is another file: it still draws.
  TextStyle bold = Style(32);
  bold.bold      = true;
  EXPECT_TRUE(TextRenderer::Render("Hello", bold, 200, 50).texture);
  EXPECT_EQ(Warnings("Font"), 1);
}

TEST_F(TextRendererTest, NoTextGivesNoTexture) {
  TextBlock block = TextRenderer::Render("", Style(32), 200, 50);
  EXPECT_FALSE(block.texture);
  EXPECT_EQ(block.pixelSize, 32);
  EXPECT_EQ(block.size, engine::Vec2{});
  EXPECT_EQ(TextRenderer::Measure("", Style(32), 100), engine::Vec2{});

  // A size below one pixel is a fault, named.
  EXPECT_FALSE(TextRenderer::Render("Hello", Style(0), 200, 50).texture);
  EXPECT_EQ(Warnings("pixel size 0"), 1);
}

TEST_F(TextRendererTest, FontsAreKeptPerSizeUpToACapAndClosedWithTheRenderer) {
  using engine::detail::TextFontCache;
  TextRenderer::Render("Hello", Style(30), 200, 50);
  TextRenderer::Render("Again", Style(30), 200, 50);
  EXPECT_EQ(TextFontCache::openCount(), 1);
  for (int size = 10; size < 10 + 2 * TextFontCache::kMaxFonts; ++size)
    EXPECT_TRUE(TextRenderer::Render("Hello", Style(size), 200, 100).texture);
  EXPECT_EQ(TextFontCache::openCount(), TextFontCache::kMaxFonts);

  engine::Renderer::Shutdown();
  EXPECT_EQ(TextFontCache::openCount(), 0);
  EXPECT_TRUE(TextRenderer::Render("Hello", Style(30), 200, 50).texture);  // opens again
}

}  // namespace
}  // namespace render_test
