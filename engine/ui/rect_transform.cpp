#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_targets.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// Clip tracks on UI objects: colours go to the graphic, sprites to the image, and positions
// to the anchored position. This file is linked wherever the UI is, so the tables are filled
// before any clip plays.
const bool kAnimationTargets = [] {
  ColorTargets::Register<Graphic>([](const Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
  SpriteTargets::Register<Image>([](const Image& i) { return i.sprite; },
                                 [](Image& i, std::shared_ptr<Sprite> s) { i.sprite = std::move(s); });
  PositionTargets::Register<RectTransform>([](const RectTransform& r) { return r.anchoredPosition; },
                                           [](RectTransform& r, Vec2 p) { r.anchoredPosition = p; });
  return true;
}();

// The canvas this object is the root of, when it is one.
Canvas* RootCanvasOn(const GameObject& o) {
  if (o.parent()) return nullptr;
  return o.GetComponent<Canvas>();
}

}  // namespace

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
  return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform& RectTransform::Ensure(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
  GameObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  const GameObject* o = &gameObject();
  while (o->parent()) o = o->parent();
  return o->GetComponent<Canvas>();
}

Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  if (Canvas* c = RootCanvasOn(gameObject())) {
    Vec2 s = c->size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  Rect  p = ParentRect();
  float w = p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect  p          = ParentRect();
  float parentSize = axis == Axis::Horizontal ? p.w : p.h;
  float span       = Component2(anchorMax, axis) - Component2(anchorMin, axis);
  SetComponent2(sizeDelta, axis, size - parentSize * span);
}

void RectTransform::StretchToParent() {
  anchorMin        = {0, 0};
  anchorMax        = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta        = {0, 0};
}

void RectTransform::PlaceAt(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta        = size;
}

bool RectTransform::SyncPlacement() const {
  if (Canvas* c = RootCanvasOn(gameObject())) return c->SyncRoot();
  Rect p = ParentRect();
  // The anchor box's point at the pivot, in the parent's local units (origin at its pivot).
  float ax = p.x + p.w * Lerp(anchorMin.x, anchorMax.x, pivot.x) + anchoredPosition.x;
  float ay = p.y + p.h * Lerp(anchorMin.y, anchorMax.y, pivot.y) + anchoredPosition.y;
  Transform& t   = transform();
  Vec3       now = t.localPosition();
  if (now.x == ax && now.y == ay) return false;
  t.SetLocalPosition({ax, ay, now.z});  // only on change: it dirties the subtree's matrices
  return true;
}

const Affine2& RectTransform::localToScreen() const {
  // Parents first: a child's placement reads its parent's rectangle, not its matrix, but the
  // matrix chain must be current all the way up.
  std::vector<const RectTransform*> chain;
  for (const RectTransform* r = this; r; r = r->parentRectTransform()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncPlacement();
  return transform().LocalToWorld();
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const Affine2& m = localToScreen();
  Rect           r = rect();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
          m.Apply({r.x + r.w, r.y})};
}

Rect RectTransform::screenRect() const { return TransformedBounds(localToScreen(), rect()); }

Vec2 RectTransform::screenCenter() const { return localToScreen().Apply(rect().Center()); }

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const { return localToScreen().Inverse().Apply(screen); }

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const { return localToScreen().Apply(local); }

Rect RectTransform::rectAtLeast(Vec2 leastSize) const {
  const Rect r = rect();
  const float w = std::max(r.w, leastSize.x), h = std::max(r.h, leastSize.y);
  const Vec2  c = r.Center();
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, Vec2 leastSize) const {
  // Scaled to nothing, it covers no point; the inverse of its matrix would send every point to
  // its pivot, which its rectangle contains.
  const Affine2 m = localToScreen();
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  return rectAtLeast(leastSize).Contains(m.Inverse().Apply(screen));
}

}  // namespace engine
