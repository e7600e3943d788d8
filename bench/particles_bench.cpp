// Particle bursts drawn headless at the reference screen size: the game's success burst of 42
// stars and a heavy one of 300, against an empty frame. Every star is scaled, tinted and most
// are turned: the slow copies of the software renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

// A five-pointed star with straight edges and a soft rim, drawn by measuring each pixel against
// the outline in its direction (between a point and the next inner corner).
std::shared_ptr<Sprite> Star(int size) {
  auto        t     = Texture::Create(size, size);
  float       outer = size * 0.5f - 1, inner = outer * 0.42f;
  const float half  = kPi / 5;  // from a point to an inner corner
  const Vec2  tip{outer, 0}, corner{inner * std::cos(half), inner * std::sin(half)};
  const Vec2  edge = corner - tip;
  auto        cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
      float a  = std::fmod(std::atan2(dy, dx) - kPi / 2 + 4 * kPi, 2 * half);  // from a point
      float u  = std::min(a, 2 * half - a);                                      // 0..half
      Vec2  d{std::cos(u), std::sin(u)};
      float reach = cross(tip, edge) / cross(d, edge);
      float r     = std::sqrt(dx * dx + dy * dy);
      t->SetPixel(x, y, {1, 0.85f, 0.2f, Clamp01(reach - r + 0.5f)});
    }
  return Sprite::CreateWhole(t);
}

ParticleSystem* StartBurstScene(bool drawEveryFrame, bool turning) {
  Log::SetEcho(false);
  Options o;
  o.headless       = true;
  o.drawEveryFrame = drawEveryFrame;
  o.seed           = 42;
  o.dataDir = o.cacheDir = o.picturesDir = "/tmp/railbury-bench";
  Application::Start(AppInfo{"railbury-bench", "bench", "0", "", RAILBURY_ASSETS_DIR}, o);

  GameObject::Create("Camera")->AddComponent<Camera>()->orthographicSize = 3.75f;
  auto* ps               = GameObject::Create("SuccessBurst")->AddComponent<ParticleSystem>();
  ps->sprite             = Star(64);
  ps->playOnAwake        = false;
  ps->looping            = false;
  ps->rateOverTime       = 0;
  ps->simulationSpace    = SimulationSpace::World;
  ps->shape.type         = EmitShape::Circle;
  ps->shape.radius       = 0.3f;
  ps->startLifetime      = {1.0f, 1.6f};
  ps->startSpeed         = {2.5f, 6};
  ps->startSize          = {0.3f, 0.7f};
  ps->startRotation      = turning ? FloatRange{0, 360} : FloatRange{0};
  ps->angularVelocity    = turning ? FloatRange{-180, 180} : FloatRange{0};
  ps->startColor         = {Color{1, 1, 1, 1}, Color{1, 0.7f, 0.4f, 1}};
  ps->gravityModifier    = 0.6f;
  ps->sizeOverLifetime   = AnimationCurve({Keyframe::Auto(0, 0.6f), Keyframe::Auto(0.2f, 1), Keyframe::Auto(1, 0.3f)});
  ps->colorOverLifetime  = Gradient({}, {{0, 1}, {0.7f, 1}, {1, 0}});
  Application::Step();
  return ps;
}

// One frame a loop; the burst is fired again once its last star is gone, so the figure is the
// average over a burst's whole life. Turning stars take SDL's rotating copy; upright ones only
// its scaled one.
void BM_ParticleBurstFrame(benchmark::State& state) {
  int             count = static_cast<int>(state.range(0));
  ParticleSystem* ps    = StartBurstScene(true, state.range(1) != 0);
  ps->maxParticles      = count;
  double live           = 0;
  for (auto _ : state) {
    if (ps->particleCount() == 0) ps->Emit(count);
    Application::Step();
    live += ps->particleCount();
  }
  state.counters["live"] = live / double(state.iterations());
  state.counters["fps"]  = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  Application::Shutdown();
}
BENCHMARK(BM_ParticleBurstFrame)
    ->ArgNames({"stars", "turning"})
    ->Args({0, 0})
    ->Args({42, 1})
    ->Args({42, 0})
    ->Args({300, 1})
    ->Args({300, 0})
    ->MinTime(3)  // several whole bursts
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same bursts with no frame drawn: what the simulation costs on its own.
void BM_ParticleBurstSimulation(benchmark::State& state) {
  int             count = static_cast<int>(state.range(0));
  ParticleSystem* ps    = StartBurstScene(false, true);
  ps->maxParticles      = count;
  for (auto _ : state) {
    if (ps->particleCount() == 0) ps->Emit(count);
    Application::Step();
  }
  Application::Shutdown();
}
BENCHMARK(BM_ParticleBurstSimulation)->ArgName("stars")->Arg(42)->Arg(300)->MinTime(1)->Unit(benchmark::kMicrosecond);

}  // namespace
