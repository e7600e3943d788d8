/*
 * Checks the palette's conversions between hex text, packed numbers, CMYK percentages and engine
 * colours, together with its shared tables and constants. Colours are compared through
 * ExpectColor, which allows for float error, while hex text must match exactly. The conversions
 * are tested in both directions, and text that cannot be read must give opaque black and a warning
 * in the log.
 */
#include "frame/manager_palette.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace {

void ExpectColor(engine::Color got, engine::Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-5);
  EXPECT_NEAR(got.g, want.g, 1e-5);
  EXPECT_NEAR(got.b, want.b, 1e-5);
  EXPECT_NEAR(got.a, want.a, 1e-5);
}

TEST(ManagerPalette, HexTextAndNumberAgreeAndRoundTrip) {
  engine::Color fromText = ManagerPalette::Hex2Color("046A38");
  ExpectColor(fromText, ManagerPalette::Hex2Color(0x046A38, 1));
  // Each pair of digits is one channel out of 255: 04 is 4, 6A is 106 and 38 is 56. Text carries
  // no alpha, so the result is opaque.
  ExpectColor(fromText, {4 / 255.f, 0x6A / 255.f, 0x38 / 255.f, 1});
  EXPECT_EQ(ManagerPalette::Color2Hex(fromText), "#046A38");
  ExpectColor(ManagerPalette::Hex2Color("ff8000"), {1, 128 / 255.f, 0, 1});
  EXPECT_FLOAT_EQ(ManagerPalette::Hex2Color(0xFFFFFF, 0.25f).a, 0.25f);

  // Every print colour survives the trip through a colour and back.
  ASSERT_EQ(ManagerPalette::ColorsHex.size(), ManagerPalette::ColorsPantone.size());
  for (std::size_t i = 0; i < ManagerPalette::ColorsPantone.size(); ++i) {
    // The two tables run in parallel, so an entry added to one must go into the other at the same
    // index.
    auto [name, hex] = ManagerPalette::ColorsPantone[i];
    EXPECT_EQ(ManagerPalette::ColorsHex[i], hex) << name;
    // Eight characters hold the hash sign, six digits and the closing zero.
    char want[8];
    std::snprintf(want, sizeof want, "#%06X", hex);
    EXPECT_EQ(ManagerPalette::Color2Hex(ManagerPalette::Hex2Color(hex, 1)), want) << name;
  }
  EXPECT_EQ(ManagerPalette::ColorsPantone.front().first, "PANTONE 349C");
  EXPECT_EQ(ManagerPalette::ColorsPantone.back().second, 0xF1C400);
}

TEST(ManagerPalette, HexTextThatIsNoColourWarns) {
  engine::Log::SetEcho(false);
  for (const char* text : {"#046A38", "12", "zz0000", ""}) {
    // Cleared in each round so that the count of 1 below belongs to this text alone. A leading
    // hash sign is refused too, although Color2Hex writes one.
    engine::Log::Clear();
    ExpectColor(ManagerPalette::Hex2Color(text), {0, 0, 0, 1});
    ASSERT_EQ(engine::Log::Lines().size(), 1u) << text;
    EXPECT_EQ(engine::Log::Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(engine::Log::Lines()[0].text.find(std::string("\"") + text + "\""), std::string::npos);
  }
}

TEST(ManagerPalette, Color2HexClampsAndRounds) {
  // Half of 255 is 127.5 and rounds up to 128, which is 80 in hex. The alpha of 0.2 leaves no
  // trace in the text.
  EXPECT_EQ(ManagerPalette::Color2Hex({1, 0, 0.5f, 0.2f}), "#FF0080");
  EXPECT_EQ(ManagerPalette::Color2Hex({2, -1, 0.999f, 1}), "#FF00FF");
}

TEST(ManagerPalette, CmykPercentages) {
  struct Case {
    int           c, m, y, k;
    engine::Color want;
  };
  // Each channel is (1 - ink) * (1 - black). For 50, 25, 0, 20 that gives 0.5 * 0.8 = 0.4, 0.75 *
  // 0.8 = 0.6 and 1 * 0.8 = 0.8.
  for (Case t : {Case{0, 0, 0, 0, {1, 1, 1, 1}}, Case{0, 0, 0, 100, {0, 0, 0, 1}},
                 Case{100, 0, 0, 0, {0, 1, 1, 1}}, Case{50, 25, 0, 20, {0.4f, 0.6f, 0.8f, 1}},
                 Case{33, 0, 0, 0, {0.67f, 1, 1, 1}}}) {
    SCOPED_TRACE(testing::Message() << t.c << " " << t.m << " " << t.y << " " << t.k);
    ExpectColor(ManagerPalette::CMYK2Color(t.c, t.m, t.y, t.k), t.want);
  }
}

TEST(ManagerPalette, SharedColours) {
  EXPECT_EQ(ManagerPalette::TransparentWhite, (engine::Color{1, 1, 1, 0}));
  EXPECT_EQ(ManagerPalette::TransparentBlack, (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(ManagerPalette::Transparent1, (engine::Color{1, 1, 1, 0.1f}));
  EXPECT_EQ(ManagerPalette::Colors[2], (engine::Color{0, 0.7f, 0.64f, 1}));
}

}  // namespace
