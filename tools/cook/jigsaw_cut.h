// Jigsaw cuts: a grid of rows x columns over a picture, every inner edge a jigsaw joint (a
// round tab on one piece, the matching blank on its neighbour), outer edges straight.
//
//   picture 1200 900          the pictures' size in pixels (every puzzle picture has it)
//   size 3 4 seed 23          one size: rows, columns, and the seed of its joints' shapes
//
// A cut gives every piece its rectangle in the picture (y up, origin bottom-left, as textures
// count), its outline as cubic curves (for the mask pictures) and as a polygon (for the place's
// collider). Pieces are numbered in reading order, from the top-left.
#pragma once
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cook {

struct CutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CutPoint {
  double x = 0, y = 0;
};

// One cubic segment of an outline: from the previous segment's end through c1, c2 to end.
struct CutCurve {
  CutPoint c1, c2, end;
};

struct CutPiece {
  int                   id = 0, row = 0, col = 0;  // row 0 is the top row
  int                   left = 0, bottom = 0;      // its rectangle in the picture
  int                   width = 0, height = 0;
  int                   cellLeft = 0, cellBottom = 0, cellRight = 0, cellTop = 0;  // without joints
  CutPoint              start;                     // the outline, counter-clockwise
  std::vector<CutCurve> outline;
  std::vector<CutPoint> polygon;                   // the outline flattened
};

struct CutSize {
  int                   rows = 0, cols = 0;
  unsigned              seed = 0;
  std::vector<CutPiece> pieces;
};

struct CutPlan {
  int                  width = 0, height = 0;  // the pictures' size
  std::vector<CutSize> sizes;
};

// Reads a cut file; errors name the source and the line.
CutPlan ParseCutPlan(std::istream& in, const std::string& sourceName);
// The pieces of a rows x cols grid over a width x height picture.
std::vector<CutPiece> CutGrid(int width, int height, int rows, int cols, unsigned seed);
// Whether a point (picture pixels) lies inside a polygon.
bool InsidePolygon(const std::vector<CutPoint>& polygon, CutPoint p);

// The files of one piece, one size and the plan, as the cooking script turns them into
// pictures: SVG documents in the piece's own pixels, and JSON indexes.
std::string MaskSvg(const CutPiece& piece);                  // the shape, white
std::string EdgeSvg(const CutPiece& piece);                  // its outline, drawn inside it
std::string LinesSvg(const CutSize& size, int width, int height);  // every cut line of the board
std::string SymbolSvg(const CutSize& size, int width, int height); // a small picture of the size
std::string PiecesJson(const CutSize& size, int width, int height);
std::string SizesJson(const CutPlan& plan);

}  // namespace cook
