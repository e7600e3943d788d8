// Brush shapes of the painting game. A brush holds a square source matrix of weights (0 no
// paint, 1 full paint) and resamples it, nearest neighbour, to the side it paints with. A stamp's
// pattern is its picture's alpha, at the picture's own pixel size.
#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Texture;
}

namespace Paint {

// Weights by row (y, from the bottom) and column (x, from the left).
class Pattern {
 public:
  Pattern() = default;
  Pattern(int rows, int cols) : rows_(rows), cols_(cols), weights_(std::size_t(rows) * std::size_t(cols), 0.0f) {}

  int   rows() const { return rows_; }
  int   cols() const { return cols_; }
  bool  empty() const { return weights_.empty(); }
  float operator()(int row, int col) const { return weights_[std::size_t(row) * cols_ + col]; }
  float& operator()(int row, int col) {
    runs_.clear();
    return weights_[std::size_t(row) * cols_ + col];
  }
  const float* row(int r) const { return weights_.data() + std::size_t(r) * cols_; }
  // The longest run of columns [first, second) of a row whose weights are all 1 or more (the
  // part an imprint simply fills); empty when there is none.
  std::pair<int, int> FullRun(int r) const;

  // The stamp pattern of a picture: rows = its height, columns = its width, weight = alpha.
  static Pattern FromAlpha(const engine::Texture& texture);

 private:
  int                rows_ = 0, cols_ = 0;
  std::vector<float> weights_;
  mutable std::vector<std::pair<int, int>> runs_;  // per row, worked out on first use
};

// One row of a brush's source matrix.
struct ArrayFloats {
  std::vector<float> array;
};

struct Brush {
  int                      size       = 10;     // side of the painted pattern, in pixels
  bool                     growOnMove = false;  // segments while moving paint at half strength
  std::vector<ArrayFloats> original;            // N rows of N weights in 0..1

  // The size x size pattern: result(i, j) = original[r].array[c], c = round(i / size * (N - 1)),
  // r = round(j / size * (N - 1)), so the source lies transposed on the canvas. Empty when
  // there is no source or the size is below 1.
  Pattern GetMatrix(int size) const;
};

// The painting's four brushes, as square source matrices of side n.
namespace Shapes {
std::vector<ArrayFloats> RoundHard(int n);  // a disc with a one-pixel soft rim
std::vector<ArrayFloats> RoundSoft(int n);  // a disc fading smoothly from the middle
std::vector<ArrayFloats> Spray(int n);      // scattered specks in a disc, always the same ones
std::vector<ArrayFloats> Marker(int n);     // a broad square nib with rounded corners
}  // namespace Shapes

}  // namespace Paint
