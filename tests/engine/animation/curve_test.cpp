// Keyframed curves: Hermite between keys, tangent modes, wrapping outside the keys.
#include "engine/animation/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::TangentMode;
using engine::WrapMode;

// One row of the evaluation table. The label states the rule being checked and appears in both the
// printed parameter and the failure message.
struct Sample {
  const char*    what;
  AnimationCurve curve;
  float          time;
  float          want;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sample; without it a failing row is printed as raw bytes.
void PrintTo(const Sample& s, std::ostream* os) { *os << s.what << " at " << s.time; }

class CurveSamples : public ::testing::TestWithParam<Sample> {};

TEST_P(CurveSamples, Evaluate) {
  const Sample& s = GetParam();
  EXPECT_NEAR(s.curve.Evaluate(s.time), s.want, 1e-5f) << s.what;
}

AnimationCurve FreeSlopes() {  // (0, 0) leaving at slope 2, (1, 1) arriving flat
  return AnimationCurve({Keyframe::Free(0, 0, 0, 2), Keyframe::Free(1, 1, 0, 0)});
}

AnimationCurve Wrapped(WrapMode pre, WrapMode post) {
  AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 10);
  c.preWrapMode    = pre;
  c.postWrapMode   = post;
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CurveSamples,
    ::testing::Values(
        Sample{"ease: at the first key", AnimationCurve::EaseInOut(0, 2, 1, 10), 0, 2},
        Sample{"ease: at the last key", AnimationCurve::EaseInOut(0, 2, 1, 10), 1, 10},
        Sample{"ease: halfway is the middle", AnimationCurve::EaseInOut(0, 2, 1, 10), 0.5f, 6},
        // Flat ends: h01(0.25) = 0.15625 of the way.
        Sample{"ease: slow at the start", AnimationCurve::EaseInOut(0, 0, 1, 10), 0.25f, 1.5625f},
        Sample{"ease: slow at the end", AnimationCurve::EaseInOut(0, 0, 1, 10), 0.75f, 8.4375f},
        Sample{"linear: a straight line", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
        Sample{"linear: downhill", AnimationCurve::Linear(1, 10, 3, 0), 2.5f, 2.5f},
        // h10(0.5) * 1 * 2 + h01(0.5) * 1 = 0.25 + 0.5.
        Sample{"free slopes are used", FreeSlopes(), 0.5f, 0.75f},
        Sample{"clamped before the first key", AnimationCurve::Linear(1, 3, 2, 5), -4, 3},
        Sample{"clamped after the last key", AnimationCurve::Linear(1, 3, 2, 5), 9, 5},
        Sample{"the constant-1 line before", AnimationCurve::Constant(0, 1, 1), -1, 1},
        Sample{"the constant-1 line inside", AnimationCurve::Constant(0, 1, 1), 0.37f, 1},
        Sample{"the constant-1 line after", AnimationCurve::Constant(0, 1, 1), 7, 1},
        Sample{"steps hold their value", AnimationCurve::Steps({{0, 1}, {1, 5}, {2, 3}}), 0.99f, 1},
        Sample{"steps change at the key", AnimationCurve::Steps({{0, 1}, {1, 5}, {2, 3}}), 1, 5},
        Sample{"steps: the last holds", AnimationCurve::Steps({{0, 1}, {1, 5}, {2, 3}}), 2.5f, 3},
        Sample{"no keys read 0", AnimationCurve(), 3, 0},
        Sample{"one key is its value everywhere", AnimationCurve({Keyframe::Free(2, 7, 1, 1)}), -3, 7},
        Sample{"loop after the keys", Wrapped(WrapMode::Clamp, WrapMode::Loop), 3.5f, 2.5f},
        Sample{"loop before the keys", Wrapped(WrapMode::Loop, WrapMode::Clamp), 0.5f, 7.5f},
        Sample{"ping-pong comes back", Wrapped(WrapMode::Clamp, WrapMode::PingPong), 3.5f, 7.5f},
        Sample{"ping-pong goes out again", Wrapped(WrapMode::Clamp, WrapMode::PingPong), 5.5f, 2.5f},
        Sample{"ping-pong before the keys", Wrapped(WrapMode::PingPong, WrapMode::Clamp), 0.5f, 2.5f},
        Sample{"clamped beside a wrapped side", Wrapped(WrapMode::Clamp, WrapMode::Loop), 0, 0}));

// AddKey with a time and a value leaves the slopes to the curve, which works them out from the
// neighbours again after an edit. Adding or removing one key therefore changes the keys beside it.
TEST(AnimationCurve, AutoKeysTakeTheSlopeThroughTheirNeighboursAndAreFlatAtTheEnds) {
  AnimationCurve c;
  c.AddKey(0, 0);
  c.AddKey(2, 4);
  c.AddKey(1, 1);  // inserted between: the keys stay in time order
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys()[1].time, 1);
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 0);
  EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 2);  // (4 - 0) / (2 - 0)
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 2);
  EXPECT_FLOAT_EQ(c.keys()[2].inTangent, 0);
  // Between (0, 0, flat) and (1, 1, slope 2): h01(0.5) + h11(0.5) * 2 = 0.5 - 0.25.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.25f, 1e-5f);

  c.AddKey(3, 4);  // the old last key is no longer an end: its slope follows
  EXPECT_FLOAT_EQ(c.keys()[2].inTangent, 1.5f);  // (4 - 1) / (3 - 1)
  // RemoveKey takes an index, not a time; here both happen to be 3. With that key gone, (2, 4) is
  // an end again and goes back to flat.
  c.RemoveKey(3);
  EXPECT_FLOAT_EQ(c.keys()[2].inTangent, 0);
}

TEST(AnimationCurve, SmoothTangentsOnFreeKeysAndLinearKeys) {
  AnimationCurve c({Keyframe::Free(0, 0, 5, 5), Keyframe::Free(1, 3, -7, 9), Keyframe::Free(3, 1, 5, 5)});
  // Smoothing writes the neighbour slope once and leaves the mode alone. The starting -7 and 9
  // differ from the result, so a call that did nothing would show.
  c.SmoothTangents(1);
  EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 1.0f / 3);  // (1 - 0) / (3 - 0)
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 1.0f / 3);
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 5) << "other keys keep their slopes";
  c.SmoothAllTangents();
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 0);
  EXPECT_FLOAT_EQ(c.keys()[2].inTangent, 0);
  EXPECT_EQ(c.keys()[1].mode, TangentMode::Free) << "smoothing once does not keep following edits";

  // Linear mode takes each side from its own neighbour, so the key becomes a corner: (3 - 0) / (1
  // - 0) = 3 arriving, (1 - 3) / (3 - 1) = -1 leaving.
  c.SetTangentMode(1, TangentMode::Linear);
  EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 3);    // from (0, 0)
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, -1);  // to (3, 1)
}

TEST(AnimationCurve, ConstantKeyHoldsUntilTheNextKeyButIsReachedSmoothly) {
  AnimationCurve c({Keyframe::Linear(0, 0), Keyframe::Linear(1, 2), Keyframe::Free(2, 8, 0, 0)});
  c.SetTangentMode(1, TangentMode::Constant);
  // With slope 2 at both ends the Hermite slope terms cancel, 0.125 * 2 - 0.125 * 2, and half of 2
  // is left. Zeroing just the arriving slope would give 1.25.
  EXPECT_NEAR(c.Evaluate(0.5f), 1, 1e-5f) << "the segment arriving at the stepped key is unchanged";
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(1.999f), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 8);
}

TEST(AnimationCurve, KeysAtATakenTimeAreRefused) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  // A refused key returns -1 and changes nothing: time 1 still reads 1, not 5.
  EXPECT_EQ(c.AddKey(Keyframe::Free(1, 5, 0, 0)), -1);
  EXPECT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
  EXPECT_EQ(c.AddKey(0.5f, 3), 1);
  // The refused move must leave the key at index 1, because the next line moves it by that index
  // again. A successful move returns the new index: going from 0.5 to 2 passes the key at 1, so it
  // becomes 2.
  EXPECT_EQ(c.MoveKey(1, Keyframe::Free(0, 3, 0, 0)), -1) << "moving onto another key";
  EXPECT_EQ(c.MoveKey(1, Keyframe::Free(2, 3, 0, 0)), 2) << "moved past the last key";
  EXPECT_FLOAT_EQ(c.lastTime(), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 3);
}

TEST(AnimationCurve, OddTimesDoNotBreakEvaluation) {
  AnimationCurve c = AnimationCurve::Linear(0, 1, 1, 2);
  c.postWrapMode   = WrapMode::Loop;
  // Looping needs a remainder, and the remainder of infinity is NaN, so both odd times are
  // expected to fall back to the first key's value.
  EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::infinity()), 1);
  // A single key spans no time, so the wrap period is zero; the key's value is expected whatever
  // the mode.
  AnimationCurve point({Keyframe::Free(1, 4, 0, 0)});
  point.postWrapMode = WrapMode::PingPong;
  EXPECT_FLOAT_EQ(point.Evaluate(10), 4);
}

}  // namespace
