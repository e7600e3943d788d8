/*
 * Scales, lays out, draws and hit-tests the UI tree under a top-level object. Enabling a canvas
 * enters it in a shared list and with the renderer and pointer router; disabling takes it out of
 * all three. Draw and Raycast both lay the tree out first and then collect the same flat list of
 * items, drawn front to back of the list and hit-tested from its end, so what is seen on top is
 * also hit first.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/screen.h"
#include "engine/render/draw.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_internal.h"

namespace engine {
namespace {

std::vector<Canvas*> gCanvases;  // registered, in any order
std::uint64_t        gNextSerial = 1;

// Serials are unique, so canvases with equal sortingOrder still have a definite order.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return a->serial() < b->serial();
}

// Renderer and router break ties in the order things were added, the later on top for the
// router and the earlier first for the renderer: both then follow creation order.
void RegisterInCreationOrder() {
  // Everything is removed and added again because a canvas enabled late may be an older one: if
  // canvas 1 is re-enabled after 2, the list holds 2, 1 and the sort restores 1, 2.
  std::vector<Canvas*> byCreation = gCanvases;
  std::sort(byCreation.begin(), byCreation.end(), [](Canvas* a, Canvas* b) { return a->serial() < b->serial(); });
  for (Canvas* c : byCreation) {
    Renderer::RemoveLayer(c);
    PointerRouter::RemoveRaycaster(c);
  }
  for (Canvas* c : byCreation) {
    Renderer::AddLayer(c);
    PointerRouter::AddRaycaster(c);
  }
}

}  // namespace

Canvas::Serial::Serial() : value(gNextSerial++) {}

float Canvas::currentScale() const {
  float w = float(Screen::width()), h = float(Screen::height());
  float s = 1;
  if (scaleMode == ScaleMode::ConstantPixelSize) {
    s = scaleFactor;
  } else {
    float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
    switch (screenMatchMode) {
      case ScreenMatchMode::Expand: s = std::min(w / rw, h / rh); break;
      case ScreenMatchMode::Shrink: s = std::max(w / rw, h / rh); break;
      case ScreenMatchMode::MatchWidthOrHeight:
        // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5
        // at 0.5 give 2^0 = 1, where a plain average would give 1.25.
        s = std::exp2(Lerp(std::log2(w / rw), std::log2(h / rh), Clamp01(matchWidthOrHeight)));
        break;
    }
  }
  // Keeps the scale above zero, since size() and ScreenToCanvasPoint divide by it.
  return std::max(s, 1e-4f);
}

Vec2 Canvas::size() const {
  float s = currentScale();
  return {float(Screen::width()) / s, float(Screen::height()) / s};
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
  float s = currentScale();
  return {(screen.x - Screen::width() * 0.5f) / s, (screen.y - Screen::height() * 0.5f) / s};
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 p) const {
  float s = currentScale();
  return {p.x * s + Screen::width() * 0.5f, p.y * s + Screen::height() * 0.5f};
}

bool Canvas::SyncRoot() const {
  RectTransform& rt = rectTransform();
  Vec2           sz = size();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot            = {0.5f, 0.5f};
  rt.anchoredPosition = {0, 0};
  rt.sizeDelta        = sz;

  float      s   = currentScale();
  Transform& t   = transform();
  Vec3       pos = t.localPosition();
  Vec3       sc  = t.localScale();
  Vec3       wantPos{Screen::width() * 0.5f, Screen::height() * 0.5f, pos.z};
  Vec3       wantScale{s, s, sc.z};
  bool       moved = false;
  // Position and scale are written only when they differ, and the result tells the caller whether
  // either did.
  if (!(pos == wantPos)) {
    t.SetLocalPosition(wantPos);
    moved = true;
  }
  if (!(sc == wantScale)) {
    t.SetLocalScale(wantScale);
    moved = true;
  }
  return moved;
}

void Canvas::UpdateLayout() { detail::LayoutUiTree(rectTransform()); }

void Canvas::ForceUpdateCanvases() {
  // A copy, because all() hands out one shared list that another call during layout would rebuild.
  std::vector<Canvas*> canvases = all();
  for (Canvas* c : canvases) c->UpdateLayout();
}

const std::vector<Canvas*>& Canvas::all() {
  static std::vector<Canvas*> sorted;
  sorted = gCanvases;
  std::sort(sorted.begin(), sorted.end(), DrawsBefore);
  return sorted;
}

int Canvas::priority() const {
  // The clamp and offset keep the result above kWorldPriority: order -32768 gives +1, 0 gives
  // +32769 and 32767 gives +65536.
  return kWorldPriority + 1 + std::clamp(sortingOrder, -32768, 32767) + 32768;
}

void Canvas::Draw() {
  UpdateLayout();
  std::vector<detail::UiItem> items;
  detail::CollectUiItems(gameObject(), items);
  bool clipOn = false;
  Rect clip;
  for (const detail::UiItem& item : items) {
    // The clip is switched only when it changes between neighbouring items. The old one is popped
    // before the new one is pushed, so this loop holds at most one at a time.
    if (item.clipped != clipOn || (item.clipped && !(item.clip == clip))) {
      if (clipOn) ScreenDraw::PopClip();
      if (item.clipped) ScreenDraw::PushClip(item.clip);
      clipOn = item.clipped;
      clip   = item.clip;
    }
    // Nothing can show through an empty clip; it stays pushed until the next change or the final
    // pop.
    if (item.clipped && (item.clip.w <= 0 || item.clip.h <= 0)) continue;
    item.graphic->DrawGraphic(item.alpha);
  }
  if (clipOn) ScreenDraw::PopClip();
}

void Canvas::Raycast(Vec2 screen, std::vector<RaycastHit>& hits) {
  if (!isActiveAndEnabled()) return;
  UpdateLayout();
  std::vector<detail::UiItem> items;
  detail::CollectUiItems(gameObject(), items);
  for (std::size_t i = items.size(); i-- > 0;) {
    const detail::UiItem& item = items[i];
    Graphic*              g    = item.graphic;
    if (!g->raycastTarget || !item.blocksRaycasts) continue;
    if (item.clipped && !item.clip.Contains(screen)) continue;
    RectTransform& rt = g->rectTransform();
    // hitSize widens the rectangle here, so points outside the picture's own rectangle can get
    // past this test.
    if (!rt.ContainsScreenPoint(screen, g->hitSize)) continue;  // also false for one scaled to nothing
    Vec2 local = rt.transform().WorldToLocal().Apply(screen);
    // A point in the hitSize area counts without asking HitTest.
    if (!g->InHitArea(local) && !g->HitTest(local)) continue;
    RaycastHit hit;
    hit.object  = &g->gameObject();
    // The item's place in drawing order, so a later-drawn graphic gets the higher key.
    hit.sortKey = float(i);
    hits.push_back(hit);
  }
}

void Canvas::Awake() {
  RectTransform::Ensure(gameObject());
  detail::EnsureUiLocator();
}

void Canvas::OnEnable() {
  // A nested canvas never registers, otherwise its graphics would be drawn and hit twice.
  if (gameObject().parent()) {
    Log::Warning("Canvas on " + gameObject().name() +
                 " is not on a top-level object; the canvas above it draws its subtree");
    return;
  }
  registered_.value = true;
  gCanvases.push_back(this);
  RegisterInCreationOrder();
}

void Canvas::OnDisable() {
  // A nested canvas was not registered, so there is nothing to take out.
  if (!registered_.value) return;
  registered_.value = false;
  std::erase(gCanvases, this);
  Renderer::RemoveLayer(this);
  PointerRouter::RemoveRaycaster(this);
}

}  // namespace engine
