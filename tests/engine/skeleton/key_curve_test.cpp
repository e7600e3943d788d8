// Key curves on their own and as a posed bone sees them between two keys.
#include <gtest/gtest.h>

#include "engine/skeleton/key_curve.h"
#include "tests/engine/skeleton/skeleton_test_util.h"

namespace skeleton_test {
namespace {

using engine::KeyCurve;

// A point of the bezier (0,0) (x1,y1) (x2,y2) (1,1) at parameter s, straight from its formula.
engine::Vec2 BezierPoint(const KeyCurve& c, float s) {
  float u = 1 - s;
  float x = 3 * u * u * s * c.cx1 + 3 * u * s * s * c.cx2 + s * s * s;
  float y = 3 * u * u * s * c.cy1 + 3 * u * s * s * c.cy2 + s * s * s;
  return {x, y};
}

TEST(SkeletonKeyCurve, BezierFollowsItsCurveThroughTime) {
  for (KeyCurve c : {KeyCurve::Bezier(0.42f, 0, 0.58f, 1), KeyCurve::Bezier(0.1f, 0.9f, 0.2f, 1),
                     KeyCurve::Bezier(0, 0, 1, 1), KeyCurve::Bezier(0.3f, -0.5f, 0.7f, 1.5f),
                     KeyCurve::Bezier(1, 0, 0, 1)}) {
    for (float s = 0; s <= 1.0001f; s += 0.05f) {
      engine::Vec2 p = BezierPoint(c, s);
      EXPECT_NEAR(c.Apply(p.x), p.y, 2e-4f) << "curve " << c.cx1 << "," << c.cy1 << "," << c.cx2 << "," << c.cy2
                                            << " at s " << s;
    }
    EXPECT_FLOAT_EQ(c.Apply(0), 0);
    EXPECT_NEAR(c.Apply(1), 1, 1e-5f);
  }
  // Control points on the diagonal make the straight line.
  KeyCurve straight = KeyCurve::Bezier(1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f);
  for (float t : {0.1f, 0.37f, 0.5f, 0.93f}) EXPECT_NEAR(straight.Apply(t), t, 1e-4f);
  // Ease in and out: slow at both ends, half way at half time.
  KeyCurve ease = KeyCurve::Bezier(0.42f, 0, 0.58f, 1);
  EXPECT_NEAR(ease.Apply(0.5f), 0.5f, 1e-4f);
  EXPECT_LT(ease.Apply(0.1f), 0.1f);
  EXPECT_GT(ease.Apply(0.9f), 0.9f);
}

TEST(SkeletonKeyCurve, LinearAndStepped) {
  EXPECT_FLOAT_EQ(KeyCurve::Linear().Apply(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(KeyCurve::Linear().Apply(2), 1) << "clamped";
  EXPECT_FLOAT_EQ(KeyCurve::Stepped().Apply(0.999f), 0);
  EXPECT_FLOAT_EQ(KeyCurve::Stepped().Apply(1), 1);
}

class SkeletonKeyCurvePose : public LogTest {};

// The curve of a key shapes the way to the next key, as the posed bone shows it.
TEST_F(SkeletonKeyCurvePose, EachKeysCurveShapesTheWayToTheNext) {
  auto data = Figure(R"({ "bones": [ { "name": "root", "x": 10, "rotation": 5, "scaleX": 2 } ],
    "animations": { "a": { "bones": { "root": {
      "translate": [ { "time": 0, "x": 0, "curve": "stepped" }, { "time": 1, "x": 100, "curve": [0.42, 0, 0.58, 1] },
                     { "time": 2, "x": 200 } ],
      "rotate": [ { "time": 1, "angle": 90 }, { "time": 2, "angle": 0 } ],
      "scale": [ { "time": 0, "x": 1, "y": 3 }, { "time": 2, "x": 0, "y": 3 } ] } } } } })");
  ASSERT_TRUE(data) << AllLines();
  engine::Skeleton skeleton(data);
  KeyCurve ease = KeyCurve::Bezier(0.42f, 0, 0.58f, 1);

  struct Want {
    double t;
    float  x, rotation, scaleX;
  };
  for (Want w : {Want{0, 10, 5, 2}, Want{0.5, 10, 5, 1.5f}, Want{0.99, 10, 5, 2 * (1 - 0.99f / 2)},
                 Want{1, 110, 95, 1}, Want{1.25, 10 + 100 + 100 * ease.Apply(0.25f), 95 - 22.5f, 0.75f},
                 Want{2, 210, 5, 0}, Want{3, 210, 5, 0}}) {
    engine::AnimationState state(data);
    ASSERT_TRUE(state.SetAnimation(0, "a", false));
    state.Update(float(w.t));
    state.Apply(skeleton);
    const engine::Skeleton::Bone& b = skeleton.bones()[0];
    EXPECT_NEAR(b.x, w.x, 1e-3f) << "x at " << w.t;
    EXPECT_NEAR(b.rotation, w.rotation, 1e-3f) << "rotation at " << w.t << " (setup before the first key)";
    EXPECT_NEAR(b.scaleX, w.scaleX, 1e-3f) << "scale x at " << w.t;
    EXPECT_NEAR(b.scaleY, 3, 1e-3f) << "scale multiplies the setup 1";
  }
}

}  // namespace
}  // namespace skeleton_test
