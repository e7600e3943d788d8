// Headless drawing: frames per second of the software renderer at the reference screen size,
// and the cost of bringing a changed part of a texture up to date.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

enum Look { kPlain, kTinted, kTurned };

// A soft disc: opaque in the middle, fading to transparent at the rim.
std::shared_ptr<Sprite> Disc(int size) {
  auto  t = Texture::Create(size, size);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = Vec2::Distance({x + 0.5f, y + 0.5f}, {r, r}) / r;
      t->SetPixel(x, y, {0.9f, 0.5f, 0.2f, Clamp01((1 - d) * 3)});
    }
  return Sprite::CreateWhole(t);
}

void StartScene(int count, Look look) {
  Log::SetEcho(false);
  Options o;
  o.headless       = true;
  o.drawEveryFrame = true;
  o.dataDir = o.cacheDir = o.picturesDir = "/tmp/railbury-bench";
  Application::Start(AppInfo{"railbury-bench", "bench", "0", "", RAILBURY_ASSETS_DIR}, o);

  auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
  cam->orthographicSize = 3.75f;  // one texture pixel a screen pixel: SDL's unscaled copy
  auto          disc    = Disc(128);
  std::uint32_t seed    = 12345;
  auto          next    = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < count; ++i) {
    GameObject* o = GameObject::Create("Disc");
    o->transform().SetLocalPosition({float(next() % 1334) / 100 - 6.67f, float(next() % 750) / 100 - 3.75f, 0});
    if (look == kTurned) o->transform().SetLocalEulerAngles({0, 0, float(next() % 360)});
    auto* r   = o->AddComponent<SpriteRenderer>();
    r->sprite = disc;
    if (look == kTinted) r->color = {1, 0.8f, 0.6f, 0.9f};
  }
  Application::Step();
}

void BM_HeadlessSpriteFrame(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  StartScene(count, static_cast<Look>(state.range(1)));
  for (auto _ : state) Application::Step();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  Application::Shutdown();
}
BENCHMARK(BM_HeadlessSpriteFrame)
    ->ArgNames({"sprites", "look"})
    ->Args({500, kPlain})
    ->Args({100, kTinted})
    ->Args({100, kTurned})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 64 x 64 change on a screen-sized picture, written and uploaded: the painting case.
void BM_TexturePartialApply(benchmark::State& state) {
  StartScene(0, kPlain);
  auto canvas = Texture::Create(1334, 750);
  canvas->Fill(Color::White());
  GameObject::Create("Canvas")->AddComponent<SpriteRenderer>()->sprite = Sprite::CreateWhole(canvas);
  Application::Step();  // first upload
  int i = 0;
  for (auto _ : state) {
    canvas->FillRect({(i * 37) % 1200, (i * 23) % 650, 64, 64}, {float(i & 1), 0, 0, 1});
    canvas->Apply();
    ++i;
  }
  Application::Shutdown();
}
BENCHMARK(BM_TexturePartialApply)->Unit(benchmark::kMicrosecond);

}  // namespace
