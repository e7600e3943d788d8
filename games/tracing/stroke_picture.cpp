#include "games/tracing/stroke_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tracing {

namespace {

using engine::Vec2;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2  ab = b - a;
  const float l2 = Dot(ab, ab);
  const float t  = l2 > 0 ? std::clamp(Dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}

// A cut square to the path at `at`, keeping the side `inward` points to.
struct Cut {
  bool on = false;
  Vec2 at, inward;
};

Cut CutAt(const std::vector<Vec2>& line, bool start) {
  Cut cut;
  if (line.size() < 2) return cut;
  const Vec2 a = start ? line[0] : line[line.size() - 1];
  const Vec2 b = start ? line[1] : line[line.size() - 2];
  const Vec2 d = b - a;
  const float l = d.Length();
  if (l <= 0) return cut;
  return {true, a, d / l};
}

}  // namespace

void StrokePicture::Start() {
  auto* image = gameObject().GetComponent<engine::Image>();
  auto* rt    = gameObject().GetComponent<engine::RectTransform>();
  if (!image || !rt) return;
  const engine::Canvas* canvas = rt->canvas();
  const float           scale  = canvas ? std::max(canvas->currentScale(), 0.25f) : 1.0f;
  const engine::Rect    area   = rt->rect();
  const int             w      = std::max(1, int(std::ceil(area.w * scale)));
  const int             h      = std::max(1, int(std::ceil(area.h * scale)));
  std::shared_ptr<engine::Texture> texture = engine::Texture::Create(w, h);
  if (!texture) return;
  engine::PixelSpan px = texture->pixels();

  // Untouched pixels are white too, so filtering at the edges never darkens them.
  texture->Fill({1, 1, 1, 0});
  auto put = [&](int x, int y, float cover) {
    const auto     alpha = std::uint32_t(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
    std::uint32_t& out   = px.at(x, y);
    if (alpha > (out >> 24)) out = (alpha << 24) | 0x00FFFFFFu;
  };
  auto pixelCentre = [&](int x, int y) {
    return Vec2{area.x + (float(x) + 0.5f) / scale, area.y + (float(y) + 0.5f) / scale};
  };
  // Pixel x covers local x from area.x + x / scale.
  auto pixelOf = [&](float local, float origin, int size) {
    return std::clamp(int(std::floor((local - origin) * scale)), 0, size - 1);
  };
  const Cut first = flatStart && !strokes.empty() ? CutAt(strokes.front(), true) : Cut{};
  const Cut last  = flatEnd && !strokes.empty() ? CutAt(strokes.back(), false) : Cut{};

  // Each pixel keeps the nearest line of the strokes (numbered through all of them), each line
  // visiting only the pixels near it; the cover follows from that distance. Where the nearest is
  // a cut end's line, the cut decides too. (A cut by a half-plane alone would also clip the
  // piece's own far part where the path turns back on itself.)
  const float        far = radius + 2 / scale;
  std::vector<float> nearest(std::size_t(w) * std::size_t(h), far);
  std::vector<int>   line(nearest.size(), -1);
  int                index = 0, lastLine = -1;
  for (const auto& points : strokes) {
    for (std::size_t i = 0; i + 1 < std::max<std::size_t>(points.size(), 2); ++i, ++index) {
      const Vec2 a = points[i], b = points[std::min(i + 1, points.size() - 1)];
      const int  x0 = pixelOf(std::min(a.x, b.x) - far, area.x, w), x1 = pixelOf(std::max(a.x, b.x) + far, area.x, w);
      const int  y0 = pixelOf(std::min(a.y, b.y) - far, area.y, h), y1 = pixelOf(std::max(a.y, b.y) + far, area.y, h);
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const std::size_t k = std::size_t(y) * std::size_t(w) + std::size_t(x);
          const float       d = DistanceToLine(pixelCentre(x, y), a, b);
          if (d < nearest[k]) nearest[k] = d, line[k] = index;
        }
      }
    }
    lastLine = index - 1;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t k = std::size_t(y) * std::size_t(w) + std::size_t(x);
      if (line[k] < 0) continue;
      const Vec2 p     = pixelCentre(x, y);
      float      cover = (radius - nearest[k]) * scale + 0.5f;
      if (first.on && line[k] == 0) cover = std::min(cover, Dot(p - first.at, first.inward) * scale + 0.5f);
      if (last.on && line[k] == lastLine) cover = std::min(cover, Dot(p - last.at, last.inward) * scale + 0.5f);
      put(x, y, cover);
    }
  }
  texture->MarkDirty(texture->bounds());
  texture->Apply();
  image->sprite = engine::Sprite::CreateWhole(texture, {0.5f, 0.5f}, 100);
  image->SetEnabled(true);
}

}  // namespace Tracing
