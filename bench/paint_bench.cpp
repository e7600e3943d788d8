// One painting frame on a 1334 x 750 canvas with the largest brush (the 48-pixel marker): the
// stroke's new stretch imprinted at every pixel step, then uploaded. Measured against one copy
// of the whole canvas (1334 x 750 x 4 bytes) made in the same run: "vs_copy" is a frame's cost
// in copies. The canvas keeps its pixels in the texture and uploads only the rectangle a frame
// changed; BM_PaintFrameWholeCanvas does what the same frame costs when the whole canvas is
// copied out, changed and copied back and uploaded whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/box_collider2d.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "games/painting/brush.h"
#include "games/painting/drawable.h"

namespace {

using namespace engine;

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kMarker = 48;

struct AlignedFree {
  void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<std::uint32_t[], AlignedFree>;
Buffer Aligned(std::size_t pixels) { return Buffer(static_cast<std::uint32_t*>(std::aligned_alloc(64, pixels * 4))); }

// The canvas of the painting scene on a screen-sized camera, drawn once so its texture has its
// GPU copy and uploads are real.
Paint::Drawable* StartCanvas() {
  Log::SetEcho(false);
  Options o;
  o.headless       = true;
  o.drawEveryFrame = true;
  o.width          = kWidth;
  o.height         = kHeight;
  o.dataDir = o.cacheDir = o.picturesDir = "/tmp/railbury-bench";
  Application::Start(AppInfo{"railbury-bench", "bench", "0", "", RAILBURY_ASSETS_DIR}, o);
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetLocalPosition({0, 0, -10});
  eye->AddComponent<Camera>()->orthographicSize = kHeight / 200.0f;
  GameObject* paper = GameObject::Create("Paper");
  paper->AddComponent<SpriteRenderer>();
  paper->AddComponent<BoxCollider2D>()->size = {kWidth / 100.0f, kHeight / 100.0f};
  auto* canvas = paper->AddComponent<Paint::Drawable>();
  Paint::Brush marker;
  marker.size        = kMarker;
  marker.original    = Paint::Shapes::Marker(kMarker);
  canvas->drawPattern = marker.GetMatrix(kMarker);
  canvas->brushColor  = {0.24f, 0.48f, 0.88f, 1};
  Application::Step();
  return canvas;
}

// Seconds of one whole-canvas copy, the same copy as BM_CanvasCopy: the best of several
// batches, so a frame is weighed against the copy at its quickest.
double CopySeconds() {
  const std::size_t pixels = std::size_t(kWidth) * kHeight;
  Buffer            from = Aligned(pixels), to = Aligned(pixels);
  std::memset(from.get(), 1, pixels * 4);
  std::memset(to.get(), 0, pixels * 4);
  double best = 1;
  for (int batch = 0; batch < 10; ++batch) {
    constexpr int rounds = 20;
    auto          start  = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
      std::memcpy(to.get(), from.get(), pixels * 4);
      benchmark::ClobberMemory();
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds);
  }
  return best;
}

// The stroke goes back and forth along a row, `step` pixels a frame, as a finger would.
template <typename Frame>
void RunStroke(benchmark::State& state, Frame frame) {
  const float step  = float(state.range(0));
  double      copy  = CopySeconds();
  float       x     = 300;
  float       dir   = 1;
  auto        start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    float next = x + dir * step;
    if (next > 1000 || next < 300) dir = -dir, next = x + dir * step;
    frame(Vec2{x, 375}, Vec2{next, 375 + dir * 3});
    x = next;
  }
  double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                double(state.iterations());
  state.counters["copy_us"] = copy * 1e6;
  state.counters["vs_copy"] = each / copy;
  Application::Shutdown();
}

void BM_PaintFrame(benchmark::State& state) {
  Paint::Drawable* canvas = StartCanvas();
  RunStroke(state, [canvas](Vec2 from, Vec2 to) {
    canvas->previous_drag_position = from;
    canvas->ChangeColourAtPoint({(to.x - kWidth / 2.0f) / 100, (to.y - kHeight / 2.0f) / 100});
  });
}
BENCHMARK(BM_PaintFrame)->ArgName("pixels_per_frame")->Arg(8)->Arg(24)->Arg(64)->Unit(benchmark::kMicrosecond);

// The eraser's frame: its disc at every pixel step.
void BM_EraseFrame(benchmark::State& state) {
  Paint::Drawable* canvas = StartCanvas();
  canvas->UsingEraser     = true;
  canvas->eraserSize      = 44;
  RunStroke(state, [canvas](Vec2 from, Vec2 to) {
    canvas->previous_drag_position = from;
    canvas->ChangeColourAtPoint({(to.x - kWidth / 2.0f) / 100, (to.y - kHeight / 2.0f) / 100});
  });
}
BENCHMARK(BM_EraseFrame)->ArgName("pixels_per_frame")->Arg(24)->Unit(benchmark::kMicrosecond);

// The same frame with the whole canvas read out, written back and uploaded.
void BM_PaintFrameWholeCanvas(benchmark::State& state) {
  Paint::Drawable* canvas  = StartCanvas();
  Texture&         texture = *canvas->drawable_texture;
  const std::size_t pixels = std::size_t(kWidth) * kHeight;
  Buffer            copy   = Aligned(pixels);
  RunStroke(state, [&](Vec2 from, Vec2 to) {
    PixelSpan px = texture.pixels();
    for (int y = 0; y < kHeight; ++y) std::memcpy(copy.get() + std::size_t(y) * kWidth, px.row(y), kWidth * 4);
    canvas->previous_drag_position = from;
    canvas->cur_colors = {copy.get(), kWidth, kWidth, kHeight};
    canvas->ColourBetween(from, to);
    for (int y = 0; y < kHeight; ++y) std::memcpy(px.row(y), copy.get() + std::size_t(y) * kWidth, kWidth * 4);
    texture.MarkDirty(texture.bounds());
    texture.Apply();
  });
}
BENCHMARK(BM_PaintFrameWholeCanvas)->ArgName("pixels_per_frame")->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_CanvasCopy(benchmark::State& state) {
  const std::size_t pixels = std::size_t(kWidth) * kHeight;
  Buffer            from = Aligned(pixels), to = Aligned(pixels);
  std::memset(from.get(), 1, pixels * 4);
  std::memset(to.get(), 0, pixels * 4);
  for (auto _ : state) {
    std::memcpy(to.get(), from.get(), pixels * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pixels) * 4);
}
BENCHMARK(BM_CanvasCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
