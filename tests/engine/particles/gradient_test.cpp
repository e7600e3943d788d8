// Colour over life on its own: gradient keys.
#include <gtest/gtest.h>

#include "engine/particles/gradient.h"

namespace {

using engine::Color;
using engine::Gradient;

// Compares with a tolerance because interpolating in floats need not give exact decimals; the
// label tells which case failed.
void ExpectColor(Color got, Color want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST(ParticleGradient, ColourAndAlphaKeysInterpolateApartAndHoldAtTheEnds) {
  // Keys given out of order on purpose; alpha keys at other times than the colour keys.
  Gradient g({{1.0f, {0, 0, 1}}, {0.2f, {1, 0, 0}}, {0.6f, {0, 1, 0}}}, {{0.5f, 1}, {1.0f, 0}});
  struct Case {
    float       t;
    Color       want;
    const char* what;
  } cases[] = {
      {-1.0f, {1, 0, 0, 1}, "before 0 clamps"},
      {0.1f, {1, 0, 0, 1}, "before the first key holds it"},
      {0.4f, {0.5f, 0.5f, 0, 1}, "between red and green, alpha before its first key"},
      {0.6f, {0, 1, 0, 0.8f}, "on a key"},
      {0.75f, {0, 0.625f, 0.375f, 0.5f}, "between green and blue, alpha half way down"},
      {2.0f, {0, 0, 1, 0}, "past 1 clamps"},
  };
  for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.want, c.what);
}

// Each list falls back on its own: without colour keys the result is white with the keyed alpha,
// here 0.75 a quarter of the way from 1 to 0.
TEST(ParticleGradient, MissingKeysReadAsWhiteAndOpaque) {
  ExpectColor(Gradient().Evaluate(0.3f), Color::White(), "no keys");
  ExpectColor(Gradient({}, {{0, 1}, {1, 0}}).Evaluate(0.25f), {1, 1, 1, 0.75f}, "alpha keys only");
  ExpectColor(Gradient({{0, {0, 0, 0, 0.1f}}}, {}).Evaluate(0.5f), {0, 0, 0, 1}, "colour keys carry no alpha");
  ExpectColor(Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 0}).Evaluate(0.25f), {0.75f, 0, 0.25f, 0.75f}, "between");
}

}  // namespace
