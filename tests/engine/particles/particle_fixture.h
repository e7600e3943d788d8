// A headless engine with the render fixture's camera (100 pixels a unit, origin at 667, 375),
// the random generator seeded, and quiet particle systems: nothing plays or emits by itself,
// particles stand still for ten seconds unless a test says otherwise.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "tests/engine/render/render_fixture.h"

namespace particles_test {

using engine::Color;
using engine::GameObject;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;
using render_test::kBackground;
using render_test::kBlue;
using render_test::kCenterX;
using render_test::kCenterY;
using render_test::kGreen;
using render_test::kRed;
using render_test::PixelIs;

class ParticleFixture : public render_test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    engine::Random::Seed(20240611);
  }

  ParticleSystem* MakeSystem(Vec3 position = {}, const char* name = "Sparks") {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(position);
    auto* ps          = o->AddComponent<ParticleSystem>();
    ps->playOnAwake   = false;
    ps->rateOverTime  = 0;
    ps->startLifetime = 10;
    ps->startSpeed    = 0;
    ps->startSize     = 0.1f;
    ps->sprite        = render_test::SolidSprite(10, 10, Color::White());
    return ps;
  }

  static std::vector<Vec2> WorldPositions(const ParticleSystem& ps) {
    std::vector<Vec2> out;
    for (const Particle& p : ps.particles()) out.push_back(ps.WorldPosition(p));
    return out;
  }

  static std::vector<Vec2> WorldVelocities(const ParticleSystem& ps) {
    std::vector<Vec2> out;
    for (const Particle& p : ps.particles()) out.push_back(ps.simulationToWorld().ApplyVector(p.velocity));
    return out;
  }
};

// Degrees counter-clockwise from +x, in -180..180.
inline float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) / engine::kDeg2Rad; }

}  // namespace particles_test
