/*
 * Produces the weight matrices a brush paints with, each cell from 0 (no paint) to 1 (full). The
 * Shapes functions compute square grids in the row form that GetMatrix reads, and GetMatrix
 * resamples such a grid to the size asked for. FromAlpha makes a Pattern straight from a texture
 * instead. FullRun then tells, for one row of a Pattern, where its longest stretch of full weight
 * lies.
 */
#include "games/painting/brush.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Paint {

Pattern Pattern::FromAlpha(const engine::Texture& texture) {
  Pattern pattern(texture.height(), texture.width());
  engine::ConstPixelSpan px = texture.pixels();
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) pattern(y, x) = float(px.at(x, y) >> 24) / 255.0f;
  return pattern;
}

// Returns a half-open range of columns, {0, 0} when no cell is full; r must be a valid row. The
// first call works out every row and keeps the result, which is rebuilt only when its size differs
// from the row count. Weights 1 1 0.5 1 1 1 give {3, 6}; of equal runs the first wins.
std::pair<int, int> Pattern::FullRun(int r) const {
  if (runs_.size() != std::size_t(rows_)) {
    runs_.assign(std::size_t(rows_), {0, 0});
    for (int y = 0; y < rows_; ++y) {
      const float* w = row(y);
      for (int x = 0; x < cols_;) {
        if (w[x] < 1) {
          ++x;
          continue;
        }
        int start = x;
        while (x < cols_ && w[x] >= 1) ++x;
        auto& best = runs_[std::size_t(y)];
        if (x - start > best.second - best.first) best = {start, x};
      }
    }
  }
  return runs_[std::size_t(r)];
}

Pattern Brush::GetMatrix(int size) const {
  const int n = int(original.size());
  if (size < 1 || n == 0) return {};
  Pattern result(size, size);
  for (int i = 0; i < size; ++i) {
    // Nearest sample: i / size stays below 1, so the index cannot pass n - 1. With n = 5 and size
    // = 2, i = 1 reads column 2. The result's first index picks the source column, its second the
    // source row.
    int c = int(std::lround(float(i) / float(size) * float(n - 1)));
    for (int j = 0; j < size; ++j) {
      int r = int(std::lround(float(j) / float(size) * float(n - 1)));
      const std::vector<float>& row = original[std::size_t(r)].array;
      result(i, j) = std::size_t(c) < row.size() ? row[std::size_t(c)] : 0.0f;  // a short row paints nothing
    }
  }
  return result;
}

namespace Shapes {
namespace {

// Distance of cell (x, y) from the middle of an n x n matrix, and the disc's radius.
float Distance(int x, int y, int n) {
  float mid = float(n - 1) * 0.5f;
  return std::hypot(float(x) - mid, float(y) - mid);
}

// Calls weight row by row and clamps the result, so the shapes may return values outside 0..1. A
// negative n gives no rows.
template <typename Weight>
std::vector<ArrayFloats> Build(int n, Weight weight) {
  std::vector<ArrayFloats> rows(std::size_t(std::max(n, 0)));
  for (int y = 0; y < n; ++y) {
    rows[std::size_t(y)].array.resize(std::size_t(n));
    for (int x = 0; x < n; ++x) rows[std::size_t(y)].array[std::size_t(x)] = engine::Clamp01(weight(x, y));
  }
  return rows;
}

}  // namespace

std::vector<ArrayFloats> RoundHard(int n) {
  float radius = float(n) * 0.5f;
  // The edge fades over one cell: for n = 8 the weight is 1 up to 3.5 cells from the middle and 0
  // from 4.5.
  return Build(n, [=](int x, int y) { return radius - Distance(x, y, n) + 0.5f; });
}

std::vector<ArrayFloats> RoundSoft(int n) {
  float radius = float(n) * 0.5f;
  return Build(n, [=](int x, int y) {
    float t = engine::Clamp01(1 - Distance(x, y, n) / radius);
    // An S-shaped falloff that peaks at 0.8, so FullRun finds no full cell in this shape; halfway
    // out the weight is 0.4.
    return t * t * (3 - 2 * t) * 0.8f;
  });
}

// Imprinted at every pixel step, each speck draws its own fine line along the stroke.
std::vector<ArrayFloats> Spray(int n) {
  float         radius = float(n) * 0.5f;
  std::uint32_t seed   = 0x5eed;  // the same speckle every run
  return Build(n, [=](int x, int y) mutable {
    // Advances for every cell, even outside the disc, so the speckle depends on n and on Build's
    // order. Unsigned overflow wraps by design of the language.
    seed = seed * 1664525u + 1013904223u;
    float roll = float(seed >> 8) / float(1u << 24);
    return Distance(x, y, n) <= radius - 0.5f && roll < 0.06f ? 1.0f : 0.0f;
  });
}

std::vector<ArrayFloats> Marker(int n) {
  float half   = float(n) * 0.5f;
  float corner = float(n) * 0.25f;
  return Build(n, [=](int x, int y) {
    float mid = float(n - 1) * 0.5f;
    // Distance outside the rounded square, negative inside.
    float dx = std::max(std::fabs(float(x) - mid) - (half - corner), 0.0f);
    float dy = std::max(std::fabs(float(y) - mid) - (half - corner), 0.0f);
    // For n = 8 the corner cell gets 2 - 2.12 + 0.5, about 0.38, while cell (0, 3) on the side
    // gets 1.
    return corner - std::hypot(dx, dy) + 0.5f;
  });
}

}  // namespace Shapes
}  // namespace Paint
