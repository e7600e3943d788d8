// Simulation spaces: particles that follow the emitter, stay where they were born, or keep to
// another object's frame, such as a moving camera's.
#include <gtest/gtest.h>

#include "tests/engine/particles/particle_fixture.h"

namespace particles_test {
namespace {

using engine::Camera;
using engine::SimulationSpace;

// Emits particles, then moves or turns the emitter or the camera and checks where the particles
// end up, in world units, screen points or captured pixels. The fixture's particles have no speed
// of their own, so outside the flying test any shift comes from the frame they are kept in. Local
// ones move with the emitter, world ones stay, and custom ones follow the object given as
// customSpace, falling back to the world when there is none.
class ParticleSpace : public ParticleFixture {};

TEST_F(ParticleSpace, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
  ParticleSystem* local = MakeSystem({1, 0, 0}, "Local");
  ParticleSystem* world = MakeSystem({1, 0, 0}, "World");
  // The other system is left at the default space, which this test expects to be local.
  world->simulationSpace = SimulationSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    ps->shape.offset = {0.5f, 0};
    ps->Emit(1);
  }
  Frames(1);
  for (ParticleSystem* ps : {local, world}) {
    ps->transform().SetLocalPosition({3, 1, 0});
    ps->transform().SetLocalEulerAngles({0, 0, 90});
  }
  Frames(2);
  Vec2 l = WorldPositions(*local)[0], w = WorldPositions(*world)[0];
  EXPECT_NEAR(l.x, 3, 1e-4f);  // the offset turned with the emitter: (0.5, 0) is now (0, 0.5)
  EXPECT_NEAR(l.y, 1.5f, 1e-4f);
  EXPECT_NEAR(w.x, 1.5f, 1e-4f);
  EXPECT_NEAR(w.y, 0, 1e-4f);

  // New ones start from where the emitter is now, in both spaces.
  world->Emit(1);
  // The new particle comes after the first one, which keeps index 0.
  Vec2 fresh = WorldPositions(*world)[1];
  EXPECT_NEAR(fresh.x, 3, 1e-4f);
  EXPECT_NEAR(fresh.y, 1.5f, 1e-4f);
}

TEST_F(ParticleSpace, WorldParticlesKeepFlyingTheWayTheyWereSent) {
  ParticleSystem* ps  = MakeSystem();
  ps->simulationSpace = SimulationSpace::World;
  ps->shape.type      = engine::EmitShape::Cone;
  ps->shape.spread    = 0;
  ps->shape.direction = 0;
  ps->startSpeed      = 2;
  ps->Emit(1);
  // Turned only after the birth: a local particle would now head up to (0, 1), while this one goes
  // on to (1, 0).
  ps->transform().SetLocalEulerAngles({0, 0, 90});
  Advance(0.5);
  Vec2 p = WorldPositions(*ps)[0];
  EXPECT_NEAR(p.x, 1, 1e-3f);
  EXPECT_NEAR(p.y, 0, 1e-3f);
}

// The screen points of a burst kept in a camera's frame while that camera pans, against one kept
// in the world, over real frames.
TEST_F(ParticleSpace, CustomCameraSpaceKeepsABurstStillOnTheScreen) {
  Camera*         cam    = MakeCamera();
  ParticleSystem* onCam  = MakeSystem({-2, 1, 0}, "Screen");
  onCam->simulationSpace = SimulationSpace::Custom;
  onCam->customSpace     = &cam->gameObject();
  ParticleSystem* inWorld = MakeSystem({-2, 1, 0}, "World");
  inWorld->simulationSpace = SimulationSpace::World;
  for (ParticleSystem* ps : {onCam, inWorld}) {
    ps->shape.type   = engine::EmitShape::Circle;
    ps->shape.radius = 1;
    ps->Emit(12);
  }
  // Projects through the camera's pose at the time of the call, so it has to run once before and
  // once after the pan.
  auto screenPoints = [&](const ParticleSystem& ps) {
    std::vector<Vec2> out;
    for (Vec2 w : WorldPositions(ps)) out.push_back(cam->WorldToScreenPoint(w));
    return out;
  };
  const auto stillBefore = screenPoints(*onCam);
  const auto worldBefore = screenPoints(*inWorld);
  for (int i = 1; i <= 30; ++i) {
    // Computed from i rather than added up, so the pan ends at (1.5, -0.6) without gathered
    // rounding.
    cam->transform().SetLocalPosition({i * 0.05f, i * -0.02f, -10});
    Frames(1);
  }
  auto still = screenPoints(*onCam), world = screenPoints(*inWorld);
  // Without this an empty list would pass, as the loop would compare nothing.
  ASSERT_EQ(still.size(), 12u);
  for (std::size_t i = 0; i < still.size(); ++i) {
    EXPECT_NEAR(still[i].x, stillBefore[i].x, 1e-3f);
    EXPECT_NEAR(still[i].y, stillBefore[i].y, 1e-3f);
    EXPECT_NEAR(world[i].x, worldBefore[i].x - 150, 1e-2f);  // the camera moved 1.5 units right
    // The camera moved 0.6 units down, so the world burst rises by 60 pixels.
    EXPECT_NEAR(world[i].y, worldBefore[i].y + 60, 1e-2f);
  }
}

TEST_F(ParticleSpace, CustomCameraSpaceInCapturedFrames) {
  Camera*         cam    = MakeCamera();
  ParticleSystem* onCam  = MakeSystem({-2, 1, 0}, "Screen");
  onCam->simulationSpace = SimulationSpace::Custom;
  onCam->customSpace     = &cam->gameObject();
  onCam->startSize       = 0.4f;
  onCam->startColor      = kRed;
  ParticleSystem* inWorld  = MakeSystem({2, -1, 0}, "World");
  inWorld->simulationSpace = SimulationSpace::World;
  inWorld->startSize       = 0.4f;
  inWorld->startColor      = kGreen;
  onCam->Emit(1);
  inWorld->Emit(1);

  auto before = CaptureFrame();
  ASSERT_TRUE(before);
  EXPECT_TRUE(PixelIs(*before, kCenterX - 200, kCenterY + 100, kRed));
  EXPECT_TRUE(PixelIs(*before, kCenterX + 200, kCenterY - 100, kGreen));

  // Red should be carried along from (-2, 1) to (-1, 1.5) and stay at the same pixel; green
  // remains at (2, -1), now 1 right of the camera and 1.5 below it.
  cam->transform().SetLocalPosition({1, 0.5f, -10});
  Frames(5);
  auto after = CaptureFrame();
  ASSERT_TRUE(after);
  EXPECT_TRUE(PixelIs(*after, kCenterX - 200, kCenterY + 100, kRed)) << "the screen burst stays put";
  EXPECT_TRUE(PixelIs(*after, kCenterX + 200, kCenterY - 100, kBackground));
  EXPECT_TRUE(PixelIs(*after, kCenterX + 100, kCenterY - 150, kGreen)) << "the world one slides away";
}

TEST_F(ParticleSpace, CustomSpaceWithoutAnObjectWarnsAndUsesTheWorld) {
  ParticleSystem* ps  = MakeSystem({1, 1, 0}, "Lost");
  ps->simulationSpace = SimulationSpace::Custom;
  ps->Emit(1);
  // A particle tied to the emitter would follow it to (4, 4).
  ps->transform().SetLocalPosition({4, 4, 0});
  Frames(1);
  EXPECT_TRUE(Logged("ParticleSystem on Lost: custom simulation space has no object"));
  Vec2 p = WorldPositions(*ps)[0];
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-4f);
}

}  // namespace
}  // namespace particles_test
