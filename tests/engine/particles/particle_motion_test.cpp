// How particles start and move: shapes and directions, gravity, size and colour over life,
// and the emitter's scale.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/particles/particle_fixture.h"

namespace particles_test {
namespace {

using engine::EmitShape;
using engine::Gradient;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::ScalingMode;
using engine::SimulationSpace;

// Emits particles from a given shape, then reads positions, velocities, sizes and colours back
// from the system and compares them with values worked out by hand. Positions and velocities go
// through the fixture's conversion to world space, so the same expectations hold whichever space
// the system simulates in. Tests of shapes look at particles straight after Emit, before a frame
// has moved them; tests of gravity, spin and curves advance time first. Spread and area checks are
// statistical, but the fixture seeds the generator, which makes their draws repeatable.
class ParticleMotion : public ParticleFixture {};

// The modifier multiplies 9.81; turn and scale apply to the emitter and must not show in the world
// result.
struct GravityCase {
  const char*     what;
  float           modifier;
  SimulationSpace space;
  float           emitterTurn;  // degrees
  float           emitterScale;
};
// GoogleTest finds this by overload and prints the case by its name rather than as raw bytes.
void PrintTo(const GravityCase& c, std::ostream* os) { *os << c.what; }

class ParticleGravity : public ParticleFixture, public ::testing::WithParamInterface<GravityCase> {};

// One second of free fall from rest: about g / 2 down, and a speed of g, straight down in the world
// whatever the emitter's turn and scale.
TEST_P(ParticleGravity, PullsStraightDownInTheWorld) {
  const GravityCase& c = GetParam();
  ParticleSystem*    ps = MakeSystem({1, 2, 0});
  ps->transform().SetLocalEulerAngles({0, 0, c.emitterTurn});
  ps->transform().SetLocalScale({c.emitterScale, c.emitterScale, 1});
  ps->gravityModifier = c.modifier;
  ps->simulationSpace = c.space;
  ps->Emit(1);
  Advance(1.0);
  // Stops here if the particle is gone, since the next lines index the first element.
  ASSERT_EQ(ps->particleCount(), 1);
  float g   = 9.81f * c.modifier;
  Vec2  pos = WorldPositions(*ps)[0];
  Vec2  vel = WorldVelocities(*ps)[0];
  EXPECT_NEAR(pos.x, 1, 1e-3f) << c.what;
  // Motion in 60 steps need not land on g / 2: moving after each speed change gives about 0.508 g,
  // moving before it 0.492 g. The margin of 0.03 g takes either, and the constant keeps it above
  // zero when there is no pull.
  EXPECT_NEAR(pos.y, 2 - g / 2, g * 0.03f + 1e-4f) << c.what;
  EXPECT_NEAR(vel.x, 0, 1e-3f) << c.what;
  // Speed gains the same amount each step, so it gets a much tighter margin than the position.
  EXPECT_NEAR(vel.y, -g, g * 0.001f + 1e-4f) << c.what;
}

// The local cases catch gravity applied in the emitter's own frame: a turn of 90 would pull
// sideways, and a scale of 2 would double the fall.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleGravity,
    ::testing::Values(GravityCase{"world space", 1, SimulationSpace::World, 0, 1},
                      GravityCase{"twice the pull", 2, SimulationSpace::World, 0, 1},
                      GravityCase{"no modifier: no pull", 0, SimulationSpace::World, 0, 1},
                      GravityCase{"local space of a turned emitter", 1, SimulationSpace::Local, 90, 1},
                      GravityCase{"local space of a scaled emitter", 0.5f, SimulationSpace::Local, 30, 2}));

// Angles are in degrees; spread is the full width of the cone, half on each side of direction.
struct SpreadCase {
  const char* what;
  float       direction, spread, emitterTurn;
};
void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.what; }

class ParticleSpread : public ParticleFixture, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(ParticleSpread, DirectionsFillTheConeAndStayInsideIt) {
  const SpreadCase& c  = GetParam();
  ParticleSystem*   ps = MakeSystem();
  ps->transform().SetLocalEulerAngles({0, 0, c.emitterTurn});
  ps->simulationSpace  = SimulationSpace::World;
  ps->shape.type       = EmitShape::Cone;
  ps->shape.direction  = c.direction;
  ps->shape.spread     = c.spread;
  // Above zero throughout, because a velocity of zero has no angle to measure.
  ps->startSpeed       = {1, 4};
  ps->Emit(300);
  float middle = c.direction + c.emitterTurn, lo = 1e9f, hi = -1e9f;
  for (Vec2 v : WorldVelocities(*ps)) {
    // Wraps the difference into -180..180. With the middle at 180, a velocity at -170 gives -350,
    // which becomes 10 degrees off.
    float off = std::remainder(AngleOf(v) - middle, 360.0f);
    lo        = std::min(lo, off);
    hi        = std::max(hi, off);
  }
  EXPECT_GE(lo, -c.spread / 2 - 0.01f) << c.what;
  EXPECT_LE(hi, c.spread / 2 + 0.01f) << c.what;
  // Of 300 draws some must pass nine tenths of the half width: for 40 wide, beyond 18 of the 20
  // degrees. The added 0.01 lets a spread of 0 pass.
  EXPECT_LT(lo, -c.spread / 2 * 0.9f + 0.01f) << c.what << ": the cone's edge is never reached";
  EXPECT_GT(hi, c.spread / 2 * 0.9f - 0.01f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleSpread,
                         ::testing::Values(SpreadCase{"up, 40 wide", 90, 40, 0},
                                           SpreadCase{"a straight line", 0, 0, 0},
                                           SpreadCase{"turned with its emitter", 90, 60, -120},
                                           SpreadCase{"wide arc across -x", 180, 270, 0}));

TEST_F(ParticleMotion, CircleEmitsOnItsDiscOrRimFlyingOutward) {
  ParticleSystem* ps = MakeSystem({2, 1, 0});
  ps->simulationSpace = SimulationSpace::World;
  ps->shape.type      = EmitShape::Circle;
  ps->shape.radius    = 1.5f;
  ps->shape.arc       = 90;
  // With a speed of 1 the velocity has unit length, so its dot product with the outward direction
  // is the cosine between them.
  ps->startSpeed      = 1;

  // Thickness 0 keeps births on the rim; 1, further down, fills the whole disc.
  ps->shape.radiusThickness = 0;
  ps->Emit(100);
  auto pos = WorldPositions(*ps);
  auto vel = WorldVelocities(*ps);
  for (std::size_t i = 0; i < pos.size(); ++i) {
    Vec2 out = pos[i] - Vec2{2, 1};
    ASSERT_NEAR(out.Length(), 1.5f, 1e-4f) << "on the rim";
    ASSERT_NEAR(Vec2::Dot(out / out.Length(), vel[i]), 1, 1e-4f) << "flying outward";
    ASSERT_GE(out.x, -1e-4f) << "inside the arc";
    ASSERT_GE(out.y, -1e-4f) << "inside the arc";
  }

  // The 100 rim particles would otherwise be counted with the disc's 400.
  ps->Clear();
  ps->shape.radiusThickness = 1;
  ps->shape.arc             = 360;
  ps->Emit(400);
  int inner = 0, left = 0;
  for (Vec2 p : WorldPositions(*ps)) {
    float r = Vec2::Distance(p, {2, 1});
    ASSERT_LE(r, 1.5f + 1e-4f);
    inner += r < 0.75f;
    left += p.x < 2;
  }
  // A quarter of the disc's area lies inside half its radius.
  EXPECT_NEAR(inner, 100, 30);
  // Half of 400 fall on the left, with a standard deviation of 10, so 45 is a wide margin.
  EXPECT_NEAR(left, 200, 45);
}

TEST_F(ParticleMotion, PointShapeStartsAtItsOffsetGoingEveryWay) {
  ParticleSystem* ps = MakeSystem({1, 0, 0});
  ps->shape.offset   = {0, 0.5f};
  ps->startSpeed     = 2;
  ps->Emit(200);
  int quadrant[4] = {};
  for (Vec2 p : WorldPositions(*ps)) ASSERT_NEAR(Vec2::Distance(p, {1, 0.5f}), 0, 1e-5f);
  for (Vec2 v : WorldVelocities(*ps)) {
    ASSERT_NEAR(v.Length(), 2, 1e-4f);
    // The two signs form an index from 0 to 3: left adds 1 and down adds 2.
    quadrant[(v.x < 0) + 2 * (v.y < 0)]++;
  }
  // About 50 are expected in each quadrant, so half of that is enough to show that no direction is
  // left out.
  for (int n : quadrant) EXPECT_GT(n, 25);
}

TEST_F(ParticleMotion, SpinAndSpeedCarryOnWithoutGravity) {
  ParticleSystem* ps  = MakeSystem();
  ps->shape.type      = EmitShape::Cone;
  ps->shape.spread    = 0;
  ps->shape.direction = 0;
  ps->startSpeed      = 3;
  ps->startRotation   = 10;
  ps->angularVelocity = 90;
  ps->Emit(1);
  Advance(0.5);
  // 3 units a second for half a second is 1.5, and the rotation goes from 10 by 90 x 0.5 to 55.
  EXPECT_NEAR(WorldPositions(*ps)[0].x, 1.5f, 1e-3f);
  EXPECT_NEAR(ps->particles()[0].rotation, 55, 0.05f);
}

TEST_F(ParticleMotion, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystem* ps    = MakeSystem();
  ps->startLifetime     = 1;
  ps->startSize         = 2;
  ps->startColor        = Color{1, 1, 0.5f, 1};
  ps->sizeOverLifetime  = AnimationCurve({Keyframe::Linear(0, 0.5f), Keyframe::Linear(0.5f, 1), Keyframe::Linear(1, 0)});
  // Colour and alpha have separate keys: alpha holds at 1 until half life while the colour is
  // already changing.
  ps->colorOverLifetime = Gradient({{0, kRed}, {1, kBlue}}, {{0, 1}, {0.5f, 1}, {1, 0}});
  ps->Emit(1);
  // Looks fall at ages 0.25, 0.5 and 0.75. At the first, the curve gives 0.75 of size 2, which is
  // 1.5, and the blue 0.25 times the start colour's 0.5 is 0.125.
  struct Look {
    int   frames;  // since the last look
    float size;
    Color color;
  } looks[] = {{15, 1.5f, {0.75f, 0, 0.125f, 1}}, {15, 2, {0.5f, 0, 0.25f, 1}}, {15, 1, {0.25f, 0, 0.375f, 0.5f}}};
  for (const Look& l : looks) {
    Frames(l.frames);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(ps->CurrentSize(p), l.size, 1e-3f) << "age " << p.age;
    Color c = ps->CurrentColor(p);
    EXPECT_NEAR(c.r, l.color.r, 1e-3f) << "age " << p.age;
    EXPECT_NEAR(c.g, l.color.g, 1e-3f);
    EXPECT_NEAR(c.b, l.color.b, 1e-3f);
    EXPECT_NEAR(c.a, l.color.a, 1e-3f);
  }
}

// Expected values come from the scales a mode lets through, applied to the start size and to the
// radius.
struct ScaleCase {
  const char* what;
  ScalingMode mode;
  SimulationSpace space;
  float       parentScale, ownScale;
  float       size;      // world units, from a start size of 0.5
  float       distance;  // of a particle emitted on a circle of radius 1
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.what; }

class ParticleScaling : public ParticleFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ParticleScaling, EmitterScaleSizesShapeAndParticlesAsItsModeSays) {
  const ScaleCase& c     = GetParam();
  GameObject*      parent = GameObject::Create("Parent");
  parent->transform().SetLocalScale({c.parentScale, c.parentScale, 1});
  ParticleSystem* ps = MakeSystem();
  ps->gameObject().SetParent(parent);
  // Set after the parenting, so the local scale is the case's own whatever SetParent does to it.
  ps->transform().SetLocalScale({c.ownScale, c.ownScale, 1});
  ps->scalingMode           = c.mode;
  ps->simulationSpace       = c.space;
  ps->startSize             = 0.5f;
  ps->shape.type            = EmitShape::Circle;
  ps->shape.radius          = 1;
  ps->shape.radiusThickness = 0;
  ps->Emit(1);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(ps->CurrentSize(p), c.size, 1e-4f) << c.what;
  // Parent and emitter both sit at the origin, so the length of the position is the distance from
  // the emitter.
  EXPECT_NEAR(ps->WorldPosition(p).Length(), c.distance, 1e-4f) << c.what;
}

// Scales of 2 and 1.5 make 3 in the hierarchy: size 0.5 becomes 1.5 and the radius 3. Local mode
// uses 1.5 alone, giving 0.75 and 1.5. Shape mode scales the radius by 3 and leaves the size at
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, ParticleScaling,
    ::testing::Values(ScaleCase{"hierarchy, world space", ScalingMode::Hierarchy, SimulationSpace::World, 2, 1.5f, 1.5f, 3},
                      ScaleCase{"hierarchy, local space", ScalingMode::Hierarchy, SimulationSpace::Local, 2, 1.5f, 1.5f, 3},
                      ScaleCase{"local: the parent's scale is left out", ScalingMode::Local, SimulationSpace::World, 2, 1.5f,
                                0.75f, 1.5f},
                      ScaleCase{"local mode, local space", ScalingMode::Local, SimulationSpace::Local, 2, 1.5f, 0.75f, 1.5f},
                      ScaleCase{"shape: particles keep their size", ScalingMode::Shape, SimulationSpace::World, 2, 1.5f, 0.5f,
                                3},
                      ScaleCase{"shape mode, local space", ScalingMode::Shape, SimulationSpace::Local, 2, 1.5f, 0.5f, 3}));

}  // namespace
}  // namespace particles_test
