// Cost of the frame loop itself: objects with one updating component each, no drawing.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"

namespace {

using namespace engine;

// Times Application::Step over a scene of Drifters, each rewriting its own transform every frame.
// Both benchmarks build the scene before the timed loop, step it inside and shut the application
// down at the end, so the next run starts its own.
class Drifter : public Component {
  ENGINE_COMPONENT(Drifter)
 protected:
  void Update() override {
    Vec3 p = transform().localPosition();
    // Scaling by the frame's time gives one unit a second at any frame rate: 60 frames of 1/60 s
    // add up to 1.
    transform().SetLocalPosition({p.x + Time::deltaTime(), p.y, p.z});
  }
};

void StartWithObjects(int count) {
  Log::SetEcho(false);
  Options o;
  o.headless = true;
  o.dataDir = o.cacheDir = o.picturesDir = "/tmp/railbury-bench";
  Application::Start(AppInfo{"railbury-bench", "bench", "0", "", RAILBURY_ASSETS_DIR}, o);
  for (int i = 0; i < count; ++i) GameObject::Create("Drifter")->AddComponent<Drifter>();
  Application::Step();  // starts them
}

void BM_FrameOfObjects(benchmark::State& state) {
  StartWithObjects(static_cast<int>(state.range(0)));
  for (auto _ : state) Application::Step();
  // Counts object updates, not frames: 10 iterations over 1000 objects are 10000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Application::Shutdown();
}
BENCHMARK(BM_FrameOfObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Game seconds a headless run of that scene plays per wall-clock second.
void BM_HeadlessGameSeconds(benchmark::State& state) {
  StartWithObjects(1000);
  // Sixty steps make one iteration, which the counter below takes as one game second.
  for (auto _ : state)
    for (int i = 0; i < 60; ++i) Application::Step();
  state.counters["game_s_per_wall_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  Application::Shutdown();
}
BENCHMARK(BM_HeadlessGameSeconds)->Unit(benchmark::kMillisecond);

}  // namespace
