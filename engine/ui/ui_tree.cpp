// Walking a canvas's tree: the drawing list, the layout pass and the tap-name locator.
#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/object_locator.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_internal.h"

namespace engine::detail {
namespace {

// A mask clips to its rectangle, or to the shown part of a filled image beside it.
Rect MaskRect(const GameObject& o, const RectTransform& rt) {
  const Image* image = o.GetComponent<Image>();
  if (image && image->isActiveAndEnabled() && image->type == Image::Type::Filled)
    return TransformedBounds(rt.localToScreen(), image->filledRect());
  return rt.screenRect();
}

void Collect(GameObject& o, float alpha, bool blocks, bool clipped, Rect clip, std::vector<UiItem>& out) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  const auto& comps = o.components();
  for (const auto& c : comps) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
      alpha  = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    } else if (dynamic_cast<RectMask2D*>(c.get())) {
      if (auto* rt = o.GetComponent<RectTransform>()) {
        Rect r  = MaskRect(o, *rt);
        clip    = clipped ? IntersectRects(clip, r) : r;
        clipped = true;
      }
    }
  }
  for (const auto& c : comps)
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
      out.push_back({g, alpha, blocks, clipped, clip});
  for (const auto& child : o.children()) Collect(*child, alpha, blocks, clipped, clip, out);
}

void WarnNoRect(const GameObject& o) {
  static std::unordered_set<std::uint64_t> warned;
  if (warned.insert(o.id().Key()).second)
    Log::Warning("UI object " + o.name() + " has no RectTransform; it and its children are not laid out");
}

void Layout(RectTransform& rt) {
  GameObject& o = rt.gameObject();
  for (const auto& c : o.components())
    if (auto* f = dynamic_cast<AspectRatioFitter*>(c.get()); f && f->isActiveAndEnabled()) f->Fit();
  rt.SyncPlacement();
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->isActiveAndEnabled()) g->ArrangeChildren();
  for (const auto& child : o.children()) {
    if (!child->activeInHierarchy() || child->destroyed()) continue;
    if (auto* crt = child->GetComponent<RectTransform>()) Layout(*crt);
    else WarnNoRect(*child);
  }
}

}  // namespace

Rect IntersectRects(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

void CollectUiItems(GameObject& root, std::vector<UiItem>& out) { Collect(root, 1, true, false, {}, out); }

void LayoutUiTree(RectTransform& root) {
  if (!root.gameObject().activeInHierarchy()) return;
  Layout(root);
}

void EnsureUiLocator() {
  static bool added = false;
  if (added) return;
  added = true;
  ObjectLocator::Add([](GameObject& o) -> std::optional<Vec2> {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    Canvas* canvas = rt->canvas();
    if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
    canvas->UpdateLayout();
    // Where its own graphic takes the touch: an image with an alpha threshold may be clear at
    // its centre, and a graphic drawn over it (a bush in front of an animal) takes the touches
    // it covers, unless it is a child of it.
    if (auto* g = o.GetComponent<Graphic>(); g && g->isActiveAndEnabled() && g->raycastTarget) {
      Rect box = rt->rect();
      auto covers = [g, box, rt, &o](Vec2 local) {
        if (!box.Contains(local) || !g->HitTest(local)) return false;
        // The object itself or a child of it, whose touches bubble up to it.
        for (GameObject* top = PointerRouter::ObjectAt(rt->LocalToScreenPoint(local)); top; top = top->parent())
          if (top == &o) return true;
        return false;
      };
      if (auto local = ObjectLocator::CoveredPoint(box, covers)) return rt->LocalToScreenPoint(*local);
    }
    return rt->screenCenter();
  });
}

}  // namespace engine::detail
