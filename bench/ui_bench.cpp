// One headless frame (drawn every frame) of a UI of 300 images and 100 text labels: with the
// labels standing still, with every label's text changing each frame, and the still UI on a
// long phone screen where every image is scaled (and so drawn from baked copies).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// A rounded tile: opaque inside, soft at the rim, as UI art is.
std::shared_ptr<Sprite> Tile(int size, Color c) {
  auto  t = Texture::Create(size, size);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::max(std::fabs(x + 0.5f - r), std::fabs(y + 0.5f - r)) / r;
      t->SetPixel(x, y, {c.r, c.g, c.b, Clamp01((1 - d) * 8)});
    }
  return Sprite::CreateWhole(t);
}

std::vector<Text*> StartUi(int width, int height) {
  Log::SetEcho(false);
  Options o;
  o.headless       = true;
  o.drawEveryFrame = true;
  o.width          = width;
  o.height         = height;
  o.dataDir = o.cacheDir = o.picturesDir = "/tmp/railbury-bench";
  Application::Start(AppInfo{"railbury-bench", "bench", "0", "", RAILBURY_ASSETS_DIR}, o);
  GameObject::Create("Camera")->AddComponent<Camera>();

  Canvas*       canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto          tile   = Tile(64, {0.3f, 0.6f, 0.9f, 1});
  std::uint32_t seed   = 12345;
  auto          next   = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < 300; ++i) {
    RectTransform* rt = RectTransform::Create("Image" + std::to_string(i), &canvas->gameObject());
    rt->PlaceAt({0, 0}, {float(next() % 1270), float(next() % 686)}, {64, 64});
    rt->gameObject().AddComponent<Image>()->sprite = tile;
  }
  std::vector<Text*> labels;
  for (int i = 0; i < 100; ++i) {
    RectTransform* rt = RectTransform::Create("Label" + std::to_string(i), &canvas->gameObject());
    rt->PlaceAt({0, 0}, {float(next() % 1170), float(next() % 710)}, {160, 36});
    Text* t     = rt->gameObject().AddComponent<Text>();
    t->text     = "Tickets " + std::to_string(i);
    t->fontSize = 24;
    labels.push_back(t);
  }
  Application::Step();
  Application::Step();  // settled: pictures set, copies baked
  return labels;
}

void BM_UiFrame(benchmark::State& state) {
  bool changing = state.range(0) != 0;
  int  width = int(state.range(1)), height = int(state.range(2));
  std::vector<Text*> labels = StartUi(width, height);
  int frame = 0;
  for (auto _ : state) {
    if (changing) {
      ++frame;
      for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->text = "Tickets " + std::to_string(frame + int(i));
    }
    Application::Step();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  Application::Shutdown();
}
BENCHMARK(BM_UiFrame)
    ->ArgNames({"textsChange", "w", "h"})
    ->Args({0, 1334, 750})
    ->Args({1, 1334, 750})
    ->Args({0, 2340, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
