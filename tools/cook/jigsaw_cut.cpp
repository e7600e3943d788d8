/*
 * Turns a text cut plan into jigsaw pieces and writes them out as SVG and JSON text. ParseCutPlan
 * calls CutGrid for each size line; CutGrid draws one random joint per inner edge, then walks
 * around every cell, appending edges to the outline and flattening it to a polygon. Two neighbours
 * read the same joint, one forwards and one reversed, which is what makes tab and blank fit. The
 * writers at the end only read finished pieces, and the SVG ones flip y on the way out.
 */
#include "tools/cook/jigsaw_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

namespace cook {

namespace {

// A joint along an edge of length 1 from (0, 0) to (1, 0), bulging towards +y: the straight
// shoulder, the neck narrowing, the round head and back. Five cubic curves.
constexpr CutCurve kJoint[] = {
    {{0.20, 0.00}, {0.38, -0.01}, {0.40, 0.01}},
    {{0.45, 0.04}, {0.33, 0.10}, {0.38, 0.17}},
    {{0.43, 0.30}, {0.57, 0.30}, {0.62, 0.17}},
    {{0.67, 0.10}, {0.55, 0.04}, {0.60, 0.01}},
    {{0.62, -0.01}, {0.80, 0.00}, {1.00, 0.00}},
};
// The top of the third curve in kJoint: at t = 0.5 its y is 0.25 * 0.17 + 0.75 * 0.30 = 0.2675.
// CutGrid sizes its margins from this, so it must follow any change to the curves.
constexpr double kDepth      = 0.2675;  // how far the head reaches, in edge lengths
constexpr double kMaxGrow    = 1.1;     // heads are 0.9 .. 1.1 of the base size
constexpr double kMaxShift   = 0.05;    // and move along the edge by up to this
// A straight edge gets one point instead, so a piece with four joints has 4 * 5 * 6 = 120 points
// and a corner piece with two has 62.
constexpr int    kFlatten    = 6;       // polygon points per curve
const char*      kInk        = "#2b2140";

// The shape of one inner edge: which way it bulges and how its head varies.
struct Joint {
  // With y up, +1 on a horizontal joint bulges upwards (a tab of the lower piece), and on a
  // vertical one towards smaller x (a tab of the right piece).
  int    sign  = 1;  // +1: towards the left of the edge's canonical direction
  double grow  = 1;
  double shift = 0;
};

// Uniform in [0, 1), the same on every platform for a seed.
double Unit(std::mt19937& rng) { return double(rng()) / 4294967296.0; }

// Maps edge coordinates to the picture: uv.x runs from a to b, uv.y along the same vector turned
// 90 degrees counter-clockwise, both in edge lengths. For a = (0, 0) and b = (0, 100), uv (0.5,
// 0.2) lands on (-20, 50).
CutPoint Along(CutPoint a, CutPoint b, CutPoint uv) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return {a.x + uv.x * dx - uv.y * dy, a.y + uv.x * dy + uv.y * dx};
}

// The joint's curves from a to b (or the straight edge with none), appended to out.
void AppendEdge(std::vector<CutCurve>& out, CutPoint a, CutPoint b, const Joint* joint, bool reversed) {
  if (!joint) {
    // Control points at the thirds make the cubic an even straight line, so outlines need no
    // second segment type.
    out.push_back({Along(a, b, {1.0 / 3, 0}), Along(a, b, {2.0 / 3, 0}), b});
    return;
  }
  // The joint is defined from its canonical start; walked backwards, the curves reverse.
  const CutPoint from = reversed ? b : a, to = reversed ? a : b;
  // Grows and shifts the head about the edge's middle but pins the two ends, so that the outline
  // still meets the cell corners. With grow 1.1, shift 0.05 and sign -1, (0.38, 0.17) becomes
  // (0.418, -0.187).
  auto shape = [&](CutPoint p) {
    if (p.x <= 0.0 || p.x >= 1.0) return Along(from, to, p);
    const double u = 0.5 + joint->shift + (p.x - 0.5) * joint->grow;
    const double v = p.y * joint->grow * joint->sign;
    return Along(from, to, {u, v});
  };
  std::vector<CutCurve> curves;
  for (const CutCurve& c : kJoint) curves.push_back({shape(c.c1), shape(c.c2), shape(c.end)});
  if (!reversed) {
    out.insert(out.end(), curves.begin(), curves.end());
    return;
  }
  // A curve stores only its end, so the starts are gathered first: reversed, each curve ends where
  // it used to start, and its control points swap.
  CutPoint start = from;
  std::vector<CutPoint> starts;
  for (const CutCurve& c : curves) {
    starts.push_back(start);
    start = c.end;
  }
  for (int i = int(curves.size()) - 1; i >= 0; --i)
    out.push_back({curves[std::size_t(i)].c2, curves[std::size_t(i)].c1, starts[std::size_t(i)]});
}

// At t = 1 the result is exactly c.end, so cell corners reach the polygon without rounding error.
CutPoint Bezier(CutPoint p0, const CutCurve& c, double t) {
  const double s = 1 - t;
  const double a = s * s * s, b = 3 * s * s * t, d = 3 * s * t * t, e = t * t * t;
  return {a * p0.x + b * c.c1.x + d * c.c2.x + e * c.end.x, a * p0.y + b * c.c1.y + d * c.c2.y + e * c.end.y};
}

// Two decimals with trailing zeros and a bare point dropped: 12.50 gives "12.5", 100.00 gives
// "100", and -0.001 gives "0" rather than "-0".
std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// The outline as SVG path data, in a frame whose origin is (left, top of the rectangle) and
// whose y grows downwards, scaled by scale.
std::string PathData(const CutPiece& piece, double left, double top, double scale) {
  auto p = [&](CutPoint q) { return Num((q.x - left) * scale) + " " + Num((top - q.y) * scale); };
  std::string d = "M" + p(piece.start);
  for (const CutCurve& c : piece.outline) d += " C" + p(c.c1) + " " + p(c.c2) + " " + p(c.end);
  return d + " Z";
}

std::string SvgHead(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
         "\">\n";
}

// Rounds each boundary from the full length, so errors don't add up and neighbouring cells share
// the same pixel: 100 in 3 parts gives 0, 33, 67, 100.
int Cut(int length, int parts, int i) { return int(std::lround(double(length) * i / parts)); }

}  // namespace

std::vector<CutPiece> CutGrid(int width, int height, int rows, int cols, unsigned seed) {
  // Cells must average at least 8 pixels each way: 3 rows by 4 columns need 32 x 24. This also
  // keeps zero out of the divisions below.
  if (rows < 1 || cols < 1 || width < cols * 8 || height < rows * 8)
    throw CutError("a grid of " + std::to_string(rows) + " x " + std::to_string(cols) + " does not fit " +
                   std::to_string(width) + " x " + std::to_string(height) + " pixels");
  std::mt19937 rng(seed);
  // Takes exactly three numbers per joint, in separate statements so that their order is fixed.
  // Changing that order, or filling the vertical joints first, would reshape every cut made from
  // an existing seed.
  auto joint = [&rng] {
    Joint j;
    j.sign  = rng() % 2 ? 1 : -1;
    j.grow  = 0.9 + 0.2 * Unit(rng);
    j.shift = (Unit(rng) * 2 - 1) * kMaxShift;
    return j;
  };
  // Rows counted from the bottom here, as the picture's y. Horizontal joints lie between row
  // r and r + 1 (canonical direction: rightwards); vertical ones between column c and c + 1
  // (canonical direction: upwards).
  std::vector<Joint> horizontal(std::size_t((rows - 1) * cols)), vertical(std::size_t(rows * (cols - 1)));
  for (Joint& j : horizontal) j = joint();
  for (Joint& j : vertical) j = joint();

  const double cellW = double(width) / cols, cellH = double(height) / rows;
  // A joint's depth scales with its own edge, so the longer cell side serves for all directions.
  // For 1200 x 900 in 3 x 4, cells are 300 square and the margin is ceil(88.275) + 2 = 91.
  const int    margin = int(std::ceil(kDepth * kMaxGrow * std::max(cellW, cellH))) + 2;
  std::vector<CutPiece> pieces;
  for (int top = 0; top < rows; ++top) {
    for (int c = 0; c < cols; ++c) {
      // Ids and piece.row count from the top, while geometry and joint indexes count from the
      // bottom.
      const int r = rows - 1 - top;
      CutPiece piece;
      piece.id         = top * cols + c;
      piece.row        = top;
      piece.col        = c;
      piece.cellLeft   = Cut(width, cols, c);
      piece.cellRight  = Cut(width, cols, c + 1);
      piece.cellBottom = Cut(height, rows, r);
      piece.cellTop    = Cut(height, rows, r + 1);
      // Inner sides get the margin whether the joint is a tab or a blank; border sides stop at the
      // picture. In the example above, the top-left piece has left 0, bottom 600 - 91 = 509, and
      // is 391 x 391.
      piece.left       = c > 0 ? std::max(0, piece.cellLeft - margin) : 0;
      piece.bottom     = r > 0 ? std::max(0, piece.cellBottom - margin) : 0;
      const int right  = c < cols - 1 ? std::min(width, piece.cellRight + margin) : width;
      const int upper  = r < rows - 1 ? std::min(height, piece.cellTop + margin) : height;
      piece.width      = right - piece.left;
      piece.height     = upper - piece.bottom;

      const CutPoint bl{double(piece.cellLeft), double(piece.cellBottom)};
      const CutPoint br{double(piece.cellRight), double(piece.cellBottom)};
      const CutPoint tr{double(piece.cellRight), double(piece.cellTop)};
      const CutPoint tl{double(piece.cellLeft), double(piece.cellTop)};
      // The joint above row r has the same index as the one below row r + 1, and likewise for left
      // and right, so neighbours share one Joint. Null marks the picture's border, which stays
      // straight.
      const Joint* below = r > 0 ? &horizontal[std::size_t((r - 1) * cols + c)] : nullptr;
      const Joint* above = r < rows - 1 ? &horizontal[std::size_t(r * cols + c)] : nullptr;
      const Joint* leftJ = c > 0 ? &vertical[std::size_t(r * (cols - 1) + c - 1)] : nullptr;
      const Joint* rightJ = c < cols - 1 ? &vertical[std::size_t(r * (cols - 1) + c)] : nullptr;
      piece.start = bl;
      AppendEdge(piece.outline, bl, br, below, false);   // canonical: rightwards
      AppendEdge(piece.outline, br, tr, rightJ, false);  // canonical: upwards
      // The top and left edges are walked against their canonical direction, keeping the outline
      // counter-clockwise.
      AppendEdge(piece.outline, tr, tl, above, true);
      AppendEdge(piece.outline, tl, bl, leftJ, true);

      CutPoint from = piece.start;
      for (const CutCurve& curve : piece.outline) {
        // Both cross products near zero mean that the control points lie on the chord, so the end
        // point alone describes the curve.
        const bool straight = std::abs((curve.end.x - from.x) * (curve.c1.y - from.y) -
                                       (curve.end.y - from.y) * (curve.c1.x - from.x)) < 1e-6 &&
                              std::abs((curve.end.x - from.x) * (curve.c2.y - from.y) -
                                       (curve.end.y - from.y) * (curve.c2.x - from.x)) < 1e-6;
        const int steps = straight ? 1 : kFlatten;
        // Starts at 1 because the previous curve already added this one's start. The last point
        // added is piece.start, so the polygon holds it once.
        for (int s = 1; s <= steps; ++s) piece.polygon.push_back(Bezier(from, curve, double(s) / steps));
        from = curve.end;
      }
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

// Counts the edges crossed by a ray going right from p; an odd count means inside. An empty
// polygon gives false, as the loop never runs.
bool InsidePolygon(const std::vector<CutPoint>& polygon, CutPoint p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const CutPoint a = polygon[i], b = polygon[j];
    // Comparing with > on both ends counts a shared vertex once and skips horizontal edges, which
    // would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

CutPlan ParseCutPlan(std::istream& in, const std::string& sourceName) {
  CutPlan     plan;
  std::string line;
  int         number = 0;
  // Captures number by reference, so it reports the line being read. It never returns, so code
  // after a failed check sees only valid values.
  auto fail = [&](const std::string& why) {
    throw CutError(sourceName + ":" + std::to_string(number) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++number;
    // Comments and blank lines are skipped but still counted.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string        word;
    if (!(words >> word)) continue;
    if (word == "picture") {
      if (!(words >> plan.width >> plan.height) || plan.width < 16 || plan.height < 16)
        fail("expected: picture WIDTH HEIGHT (pixels, at least 16)");
    } else if (word == "size") {
      CutSize     size;
      std::string seedWord;
      if (!(words >> size.rows >> size.cols >> seedWord >> size.seed) || seedWord != "seed")
        fail("expected: size ROWS COLUMNS seed N");
      // Width stays 0 until a picture line has been accepted.
      if (plan.width == 0) fail("the picture line must come before the sizes");
      try {
        size.pieces = CutGrid(plan.width, plan.height, size.rows, size.cols, size.seed);
      } catch (const CutError& e) {
        // Rethrows the grid's message with the source and line in front.
        fail(e.what());
      }
      plan.sizes.push_back(std::move(size));
    } else {
      fail("unknown command '" + word + "' (picture, size)");
    }
    // Applies to both commands: "picture 1200 900 7" fails on the 7.
    if (words >> word) fail("unexpected '" + word + "' at the end of the line");
  }
  if (plan.sizes.empty()) throw CutError(sourceName + ": no size line");
  return plan;
}

std::string MaskSvg(const CutPiece& piece) {
  return SvgHead(piece.width, piece.height) + "  <path d=\"" +
         PathData(piece, piece.left, piece.bottom + piece.height, 1) + "\" fill=\"#ffffff\"/>\n</svg>\n";
}

// The stroke is twice as wide as it shows: the piece's own shape clips its outer half, so
// every outline lies inside its piece, at the picture's border too.
std::string EdgeSvg(const CutPiece& piece) {
  const std::string d = PathData(piece, piece.left, piece.bottom + piece.height, 1);
  // Clipping leaves 5 of the ink's 10 pixels and 9 of the white's 18, so a 4 pixel light rim shows
  // inside the dark line.
  return SvgHead(piece.width, piece.height) + "  <defs><clipPath id=\"shape\"><path d=\"" + d +
         "\"/></clipPath></defs>\n  <g clip-path=\"url(#shape)\" fill=\"none\" stroke-linejoin=\"round\">\n"
         "    <path d=\"" + d + "\" stroke=\"#ffffff\" stroke-opacity=\"0.45\" stroke-width=\"18\"/>\n"
         "    <path d=\"" + d + "\" stroke=\"" + kInk + "\" stroke-width=\"10\"/>\n"
         "  </g>\n</svg>\n";
}

std::string LinesSvg(const CutSize& size, int width, int height) {
  std::string svg = SvgHead(width, height) + "  <g fill=\"none\" stroke=\"" + std::string(kInk) +
                    "\" stroke-opacity=\"0.3\" stroke-width=\"5\" stroke-linejoin=\"round\">\n";
  // Both neighbours draw an inner edge, so its two 0.3 strokes build up to about 0.51 opacity;
  // border lines are drawn once.
  for (const CutPiece& piece : size.pieces) svg += "    <path d=\"" + PathData(piece, 0, height, 1) + "\"/>\n";
  return svg + "  </g>\n</svg>\n";
}

std::string SymbolSvg(const CutSize& size, int width, int height) {
  constexpr int    kW = 200, kH = 150, kPad = 10;
  const char*      colours[] = {"#ffd23f", "#5ec8f2", "#ff8fb8", "#7ccf5a", "#ffa94d", "#b28dff"};
  // Fits the board inside the padding and centres it: 1200 x 900 gives min(0.15, 0.1444) = 0.1444,
  // with ox 13.33 and oy 10.
  const double     scale = std::min(double(kW - 2 * kPad) / width, double(kH - 2 * kPad) / height);
  const double     ox = (kW - width * scale) / 2, oy = (kH - height * scale) / 2;
  std::string svg = SvgHead(kW, kH);
  svg += "  <rect x=\"" + Num(ox - 2) + "\" y=\"" + Num(oy + 4) + "\" width=\"" + Num(width * scale + 4) +
         "\" height=\"" + Num(height * scale) + "\" rx=\"12\" fill=\"" + kInk + "\" opacity=\"0.25\"/>\n";
  // The group only translates; PathData scales the points itself, so the stroke stays 4 wide for
  // any picture size.
  svg += "  <g transform=\"translate(" + Num(ox) + " " + Num(oy) + ")\" stroke=\"" + kInk +
         "\" stroke-width=\"4\" stroke-linejoin=\"round\">\n";
  for (const CutPiece& piece : size.pieces) {
    // One step across changes the index by 2, one step down by 1, and a diagonal by 3 or 1, so
    // touching pieces never share a colour.
    const char* fill = colours[std::size_t(piece.row + piece.col * 2) % 6];
    svg += "    <path d=\"" + PathData(piece, 0, height, scale) + "\" fill=\"" + fill + "\"/>\n";
  }
  return svg + "  </g>\n</svg>\n";
}

std::string PiecesJson(const CutSize& size, int width, int height) {
  std::string json = "{\n  \"rows\": " + std::to_string(size.rows) + ", \"cols\": " + std::to_string(size.cols) +
                     ", \"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) +
                     ",\n  \"pieces\": [\n";
  for (std::size_t i = 0; i < size.pieces.size(); ++i) {
    const CutPiece& p = size.pieces[i];
    // Coordinates stay in whole-picture pixels with y up, unlike the SVG files. The cell is left,
    // bottom, right, top, and the polygon is a flat list of x, y pairs.
    json += "    {\"id\": " + std::to_string(p.id) + ", \"row\": " + std::to_string(p.row) +
            ", \"col\": " + std::to_string(p.col) + ", \"left\": " + std::to_string(p.left) +
            ", \"bottom\": " + std::to_string(p.bottom) + ", \"width\": " + std::to_string(p.width) +
            ", \"height\": " + std::to_string(p.height) + ",\n     \"cell\": [" + std::to_string(p.cellLeft) +
            ", " + std::to_string(p.cellBottom) + ", " + std::to_string(p.cellRight) + ", " +
            std::to_string(p.cellTop) + "],\n     \"polygon\": [";
    for (std::size_t k = 0; k < p.polygon.size(); ++k)
      json += (k ? ", " : "") + Num(p.polygon[k].x) + ", " + Num(p.polygon[k].y);
    json += "]}" + std::string(i + 1 < size.pieces.size() ? "," : "") + "\n";
  }
  return json + "  ]\n}\n";
}

// Lists only rows and columns; the seeds and pieces are left out.
std::string SizesJson(const CutPlan& plan) {
  std::string json = "{\"width\": " + std::to_string(plan.width) + ", \"height\": " + std::to_string(plan.height) +
                     ", \"sizes\": [";
  for (std::size_t i = 0; i < plan.sizes.size(); ++i)
    json += (i ? ", " : "") + std::string("{\"rows\": ") + std::to_string(plan.sizes[i].rows) +
            ", \"cols\": " + std::to_string(plan.sizes[i].cols) + "}";
  return json + "]}\n";
}

}  // namespace cook
