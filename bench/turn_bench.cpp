// Turned UI pictures in software: one bake of a tilted button, and a headless frame drawn as a
// software window draws it (only what changed) while fourteen buttons bob, breathe and tilt
// as the menu's do. The frame's time times 60 is the share of a core that idling costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/turned_bake.h"

namespace {

using namespace engine;

// A rounded tile the size of a game button's picture, soft at the rim.
std::shared_ptr<Texture> Tile(int size) {
  auto  t = Texture::Create(size, size);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::max(std::fabs(x + 0.5f - r), std::fabs(y + 0.5f - r)) / r;
      t->SetPixel(x, y, {0.2f + 0.6f * x / size, 0.5f, 0.9f - 0.6f * y / size, Clamp01((1 - d) * 12)});
    }
  return t;
}

void BM_BakeTurned(benchmark::State& state) {
  auto                     tile   = Tile(360);
  detail::TurnSource       source = detail::MakeTurnSource(*tile, tile->bounds(), 180, 180, Color::White());
  detail::TurnedLook       look{177, 177, 0, false, false};
  int                      i = 0;
  for (auto _ : state) {
    look.degrees = -1.5f + 0.1f * float(i++ % 30);
    benchmark::DoNotOptimize(detail::BakeTurned(source, look));
  }
}
BENCHMARK(BM_BakeTurned)->Unit(benchmark::kMicrosecond);

void BM_TiltingButtonsFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Options o;
  o.headless       = true;
  o.drawEveryFrame = true;
  o.dataDir = o.cacheDir = o.picturesDir = "/tmp/railbury-bench";
  Application::Start(AppInfo{"railbury-bench", "bench", "0", "", RAILBURY_ASSETS_DIR}, o);
  Renderer::SetDrawChangesOnly(true);
  GameObject::Create("Camera")->AddComponent<Camera>();
  Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto    sprite = Sprite::CreateWhole(Tile(360));
  std::vector<RectTransform*> arts;
  for (int i = 0; i < 14; ++i) {
    RectTransform* rt = RectTransform::Create("Art" + std::to_string(i), &canvas->gameObject());
    rt->PlaceAt({0.5f, 0.5f}, {float(i % 7 - 3) * 178, i < 7 ? 120.0f : -60.0f}, {164, 164});
    rt->gameObject().AddComponent<Image>()->sprite = sprite;
    arts.push_back(rt);
  }
  const bool moving = state.range(0) != 0;
  int        frame  = 0;
  for (auto _ : state) {
    float t = moving ? float(frame++) / 60 : 0;
    for (std::size_t i = 0; i < arts.size(); ++i) {
      float wave = std::sin((t / 2.2f + float(i) / 14) * 2 * kPi);  // each out of step
      arts[i]->anchoredPosition.y = (i < 7 ? 120.0f : -60.0f) + 3.5f + 3.5f * wave;
      Transform& t3 = arts[i]->transform();
      t3.SetLocalScale({1.0175f + 0.0175f * wave, 1.0175f + 0.0175f * wave, 1});
      t3.SetLocalEulerAngles({0, 0, 1.5f * wave});
    }
    Application::Step();
  }
  state.counters["presents"] = double(Renderer::presentCount());
  Application::Shutdown();
}
BENCHMARK(BM_TiltingButtonsFrame)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
