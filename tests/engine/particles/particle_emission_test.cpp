// When particles are born and die: bursts, rate, cycles, stopping, stop actions, the seed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"

#include "tests/engine/particles/particle_fixture.h"

namespace particles_test {
namespace {

using engine::Handle;
using engine::ParticleBurst;
using engine::StopAction;

// Steps the engine by frames or seconds and counts live particles to pin down when they are born
// and when they die. Most counts follow from births so far, less those older than their lifetime;
// the fixture's ten-second lifetime keeps deaths out of tests that only count births. The play
// state is checked beside the counts, since a system can stop emitting while its last particles
// live on, and the stop action waits for them. Random start values come from the shared engine
// generator, so a seed decides a whole run.
class ParticleEmission : public ParticleFixture {};

TEST_F(ParticleEmission, EmitCreatesThatManyWithLifetimesInRangeAndEachDiesAtItsOwn) {
  ParticleSystem* ps = MakeSystem();
  ps->startLifetime  = {0.5f, 1.0f};
  ps->Emit(60);
  ASSERT_EQ(ps->particleCount(), 60);
  std::vector<float> lifetimes;
  // Kept aside before any frame runs, because dead particles leave the system's list.
  for (const Particle& p : ps->particles()) lifetimes.push_back(p.lifetime);
  auto [lo, hi] = std::minmax_element(lifetimes.begin(), lifetimes.end());
  EXPECT_GE(*lo, 0.5f);
  EXPECT_LE(*hi, 1.0f);
  EXPECT_LT(*lo, 0.6f) << "lifetimes should spread over the range";
  EXPECT_GT(*hi, 0.9f);

  for (int frame = 1; frame <= 61; ++frame) {
    Frames(1);
    float age = frame * engine::Time::kFixedStep;
    long  alive = std::count_if(lifetimes.begin(), lifetimes.end(), [&](float l) { return l > age + 1e-4f; });
    // A lifetime within rounding distance of the age may end this frame or the next, so such
    // frames are not compared.
    long  dying = std::count_if(lifetimes.begin(), lifetimes.end(), [&](float l) { return std::fabs(l - age) <= 1e-4f; });
    if (dying == 0) {
      ASSERT_EQ(ps->particleCount(), alive) << "after " << frame << " frames";
    }
  }
  // The 61st frame lies just past the longest lifetime of one second.
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEmission, MaxParticlesCapsBurstsAndRate) {
  ParticleSystem* ps = MakeSystem();
  ps->maxParticles   = 20;
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 20);
  ps->Emit(-3);
  ps->rateOverTime = 600;
  ps->Play();
  // Half a second at 600 a second asks for 300 more, and nothing dies to make room, so the cap
  // must hold the count at 20.
  Advance(0.5);
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleEmission, RateEmitsEvenlyOverTime) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime   = 12;
  ps->duration       = 10;
  ps->Play();
  Advance(0.5);
  // 12 a second for 0.5 s is 6, and for 2 s is 24; the margin of one allows for a birth falling on
  // either side of a frame.
  EXPECT_NEAR(ps->particleCount(), 6, 1);
  Advance(1.5);
  EXPECT_NEAR(ps->particleCount(), 24, 1);
}

TEST_F(ParticleEmission, BurstsFireAtTheirTimesAndAgainEachLoop) {
  ParticleSystem* ps = MakeSystem();
  ps->duration       = 2;
  // The second burst fires 5 particles three times, 0.25 s apart: at 0.5, 0.75 and 1.0. One loop
  // so gives 3 + 15 = 18, and the next starts at 2 s with 3 more.
  ps->bursts         = {ParticleBurst{0, 3}, ParticleBurst{0.5f, 5, 3, 0.25f}};
  ps->Play();
  struct Step {
    double seconds;  // since Play
    int    count;
  } steps[] = {{0.1, 3}, {0.45, 3}, {0.55, 8}, {0.8, 13}, {1.05, 18}, {1.95, 18}, {2.05, 21}, {2.55, 26}};
  double now = 0;
  for (const Step& s : steps) {
    // Advance takes a span, not a moment, so the time already run is taken off.
    Advance(s.seconds - now);
    now = s.seconds;
    EXPECT_EQ(ps->particleCount(), s.count) << "at " << s.seconds << " s";
  }
}

TEST_F(ParticleEmission, WithoutLoopingItStopsEmittingAfterItsDurationThenFinishes) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime   = 30;
  ps->duration       = 1;
  ps->looping        = false;
  ps->startLifetime  = 0.5f;
  ps->Play();
  Advance(0.9);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 10);
  // At 1.1 s the cycle is over, but particles born after 0.6 s are still alive.
  Advance(0.2);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "still playing while its particles live";
  EXPECT_GT(ps->particleCount(), 0);
  Advance(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleEmission, LoopingKeepsEmittingAndStopLetsTheLastOnesLive) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime   = 30;
  ps->duration       = 1;
  ps->startLifetime  = 0.5f;
  ps->Play();
  Advance(3.0);
  EXPECT_TRUE(ps->isEmitting());
  // Births at 30 a second with half a second to live settle at 15 alive.
  EXPECT_NEAR(ps->particleCount(), 15, 1);
  EXPECT_LT(ps->time(), 1.0f);

  ps->Stop();
  // A stop by hand ends playing at once, unlike running out of duration, though the particles live
  // on.
  EXPECT_FALSE(ps->isPlaying());
  Advance(0.25);
  EXPECT_GT(ps->particleCount(), 0);
  Advance(0.3);
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  Frames(1);
  // With true, Stop also removes the live particles without waiting for a frame.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEmission, PlayOnAwakeStartsOnItsFirstFrameAndAgainWhenReEnabled) {
  // Built by hand because MakeSystem turns playOnAwake off. The burst is set after the component
  // is added and still counts, as playing begins on the first frame.
  GameObject* o     = GameObject::Create("Fountain");
  auto*       ps    = o->AddComponent<ParticleSystem>();
  ps->sprite        = render_test::SolidSprite(4, 4, Color::White());
  ps->bursts        = {ParticleBurst{0, 7}};
  ps->rateOverTime  = 0;
  Frames(1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 7);

  o->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 7);

  // Turned off straight after being added: it stays quiet.
  auto* quiet        = GameObject::Create("Quiet")->AddComponent<ParticleSystem>();
  quiet->playOnAwake = false;
  Frames(3);
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_EQ(quiet->particleCount(), 0);
}

TEST_F(ParticleEmission, BadTimingsWarnOnceEachAndTheSystemStillRuns) {
  ParticleSystem* ps = MakeSystem({0, 0, 0}, "Odd");
  // The lower end of the range alone is enough to raise the warning.
  ps->startLifetime  = {0, 0.5f};
  ps->duration       = 0;
  ps->bursts         = {ParticleBurst{0, 2}};
  ps->Play();
  Advance(0.5);
  EXPECT_GT(ps->particleCount(), 0) << "the burst repeats every shortest cycle";
  auto count = [](const char* text) {
    int n = 0;
    for (auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos;
    return n;
  };
  // Exactly one, although the burst has been repeated over many cycles by now.
  EXPECT_EQ(count("ParticleSystem on Odd: start lifetime must be above 0"), 1);
  EXPECT_EQ(count("ParticleSystem on Odd: duration 0 s is too short"), 1);
}

// The last two fields describe the object after the end; active is read only when alive is true.
struct StopCase {
  const char* what;
  StopAction  action;
  bool        byStop;  // a looping system stopped by hand, else a single burst that ends
  bool        alive, active;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class ParticleStopAction : public ParticleFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStopAction, RunsOnceTheLastParticleIsGone) {
  const StopCase& c  = GetParam();
  ParticleSystem* ps = MakeSystem();
  ps->stopAction     = c.action;
  ps->startLifetime  = 0.3f;
  ps->bursts         = {ParticleBurst{0, 5}};
  ps->duration       = 0.1f;
  ps->looping        = c.byStop;
  // The object may be destroyed while time advances; the handle then tests false, where a raw
  // pointer would dangle.
  Handle<GameObject> object(&ps->gameObject());
  ps->Play();
  // The 0.1 s cycle is over, but particles that live 0.3 s remain, so no action may have run yet.
  Advance(0.2);
  if (c.byStop) ps->Stop();
  ASSERT_TRUE(object) << c.what;
  EXPECT_TRUE(object->activeSelf()) << c.what << ": too early, particles still live";
  // At 0.7 s even a burst fired just before the Stop at 0.2 s has been dead since about 0.5 s.
  Advance(0.5);
  EXPECT_EQ(bool(object), c.alive) << c.what;
  if (object) {
    EXPECT_EQ(object->activeSelf(), c.active) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopAction,
                         ::testing::Values(StopCase{"none", StopAction::None, false, true, true},
                                           StopCase{"disable", StopAction::Disable, false, true, false},
                                           StopCase{"destroy", StopAction::Destroy, false, false, false},
                                           StopCase{"destroy after Stop", StopAction::Destroy, true, false, false}));

// A busy system: every random start value in use.
std::vector<float> RunSeeded(ParticleSystem* ps, std::uint64_t seed) {
  // Seeded at the start of each run, so that both the burst and the rate draw from the same point
  // of the sequence.
  engine::Random::Seed(seed);
  ps->rateOverTime    = 40;
  ps->bursts          = {ParticleBurst{0.2f, 10}};
  ps->startLifetime   = {0.5f, 2};
  ps->startSpeed      = {1, 3};
  ps->startSize       = {0.1f, 0.4f};
  ps->startRotation   = {0, 360};
  ps->angularVelocity = {-90, 90};
  ps->startColor      = {kRed, kBlue};
  ps->shape.type      = engine::EmitShape::Cone;
  ps->shape.radius    = 0.5f;
  ps->gravityModifier = 0.5f;
  ps->Play();
  std::vector<float> out;
  for (int i = 0; i < 60; ++i) {
    engine::Application::Step();
    for (const Particle& p : ps->particles())
      out.insert(out.end(), {p.position.x, p.position.y, p.rotation, p.size, p.color.r, p.lifetime});
  }
  // Leaves no particles behind, as the next run reuses this system and would record them too.
  ps->Stop(true);
  return out;
}

TEST_F(ParticleEmission, TheSameSeedRepeatsEveryParticle) {
  ParticleSystem* ps = MakeSystem();
  auto first  = RunSeeded(ps, 7);
  auto second = RunSeeded(ps, 7);
  auto other  = RunSeeded(ps, 8);
  // Guards against two empty runs comparing equal.
  ASSERT_GT(first.size(), 1000u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace particles_test
