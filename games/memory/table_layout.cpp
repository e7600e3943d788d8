#include "games/memory/table_layout.h"

#include <algorithm>

#include "engine/platform/screen.h"

namespace FindPairs {

namespace {

constexpr float kSideMargin   = 0.45f;  // world units left free beside the outer cards
constexpr float kBottomShare  = 0.05f;  // of the screen's height, under the bottom cards
constexpr float kVerticalPad  = 0.3f;   // world units of table between the cards and the free band's edges
constexpr float kFinalWiden   = 1.12f;  // the last framing shows at least a little more of the table
constexpr float kOpeningClose = 0.7f;   // the game opens close on the first cards, then pulls back

// Columns and rows of the cards, in dealing order (row 0 is the top).
constexpr int kCells[][2] = {{1, 0}, {2, 0}, {1, 1}, {2, 1},   // the first four
                             {0, 0}, {0, 1},                   // the left column
                             {3, 0}, {3, 1},                   // the right column
                             {0, 2}, {1, 2}, {2, 2}, {3, 2}};  // the bottom row

}  // namespace

const std::vector<int>& TableLayout::Stages() {
  static const std::vector<int> stages{4, 6, 8, 12};
  return stages;
}

std::vector<engine::Vec2> TableLayout::CardPositions() {
  std::vector<engine::Vec2> out;
  for (const auto& cell : kCells) out.push_back({(float(cell[0]) - 1.5f) * kSpacing.x, (1 - float(cell[1])) * kSpacing.y});
  return out;
}

engine::Rect TableLayout::Bounds(int n) {
  std::vector<engine::Vec2> all = CardPositions();
  n = std::clamp(n, 1, int(all.size()));
  float x0 = all[0].x, x1 = all[0].x, y0 = all[0].y, y1 = all[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, all[std::size_t(i)].x);
    x1 = std::max(x1, all[std::size_t(i)].x);
    y0 = std::min(y0, all[std::size_t(i)].y);
    y1 = std::max(y1, all[std::size_t(i)].y);
  }
  return {x0 - kCardSize.x / 2, y0 - kCardSize.y / 2, x1 - x0 + kCardSize.x, y1 - y0 + kCardSize.y};
}

float TableLayout::CanvasScale(engine::Vec2 screen) {
  // The canvas keeps the whole reference screen in view: its scale is the smaller ratio.
  return std::min(screen.x / engine::Screen::kReferenceWidth, screen.y / engine::Screen::kReferenceHeight);
}

float TableLayout::TopBandShare(engine::Vec2 screen) {
  return screen.y > 0 ? kTopBand * CanvasScale(screen) / screen.y : 0;
}

Controller::CameraValues TableLayout::Frame(engine::Rect box, engine::Vec2 screen) {
  const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9;
  const float top    = TopBandShare(screen);
  const float free   = std::max(0.2f, 1 - top - kBottomShare);  // share of the height left to the cards
  float size = std::max((box.h + kVerticalPad) / (2 * free), (box.w + 2 * kSideMargin) / (2 * aspect));
  // Centred on the box between the bar's band and the bottom margin.
  engine::Vec2 centre = box.Center();
  return {size, {centre.x, centre.y + (top - kBottomShare) * size, kCameraZ}};
}

std::vector<Controller::CameraValues> TableLayout::StageFramings(engine::Vec2 screen) {
  std::vector<Controller::CameraValues> out;
  for (int n : Stages()) out.push_back(Frame(Bounds(n), screen));
  return out;
}

Controller::CameraValues TableLayout::FinalFraming(engine::Vec2 screen) {
  engine::Rect             box    = Bounds(Stages().back());
  Controller::CameraValues last   = Frame(box, screen);
  const float              aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9;
  const float              scale  = CanvasScale(screen);
  const float shareW = screen.x > 0 ? kFinishPanel.x * scale / screen.x : 1;
  const float shareH = screen.y > 0 ? kFinishPanel.y * scale / screen.y : 1;
  float size = std::max({last.size * kFinalWiden, box.h / (2 * shareH), box.w / (2 * aspect * shareW)});
  return {size, {box.Center().x, box.Center().y, kCameraZ}};
}

Controller::CameraValues TableLayout::OpeningFraming(engine::Vec2 screen) {
  Controller::CameraValues first = Frame(Bounds(Stages().front()), screen);
  return {first.size * kOpeningClose, first.position};
}

std::optional<engine::Vec2> TableLayout::Beside(int side, float y, engine::Vec2 size, engine::Vec2 screen) {
  constexpr float kGap  = 0.3f;   // from the cards and from the view's edge
  constexpr float kStep = 0.05f;  // the search's stride
  const engine::Rect cards = Bounds(Stages().back());
  const engine::Rect last  = Visible(StageFramings(screen).back(), screen);
  const float dir   = side < 0 ? -1.0f : 1.0f;
  const float outer = dir < 0 ? last.x + kGap + size.x / 2 : last.x + last.w - kGap - size.x / 2;
  const float inner = dir < 0 ? cards.x - kGap - size.x / 2 : cards.x + cards.w + kGap + size.x / 2;
  auto inside = [](engine::Rect o, engine::Rect r) {
    return r.x >= o.x && r.y >= o.y && r.x + r.w <= o.x + o.w && r.y + r.h <= o.y + o.h;
  };
  auto apart = [](engine::Rect a, engine::Rect b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  };
  // From the far edge of the last view towards the cards: the first place no view cuts.
  for (float x = outer; (x - inner) * dir >= 0; x -= dir * kStep) {
    engine::Rect thing{x - size.x / 2, y - size.y / 2, size.x, size.y};
    bool         whole = true;
    for (const Controller::CameraValues& f : StageFramings(screen)) {
      engine::Rect seen = Visible(f, screen);
      whole = whole && (inside(seen, thing) || apart(seen, thing));
    }
    if (whole) return engine::Vec2{x, y};
  }
  return std::nullopt;
}

engine::Rect TableLayout::Visible(const Controller::CameraValues& framing, engine::Vec2 screen) {
  const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9;
  const float h = 2 * framing.size, w = h * aspect;
  return {framing.position.x - w / 2, framing.position.y - h / 2, w, h};
}

}  // namespace FindPairs
