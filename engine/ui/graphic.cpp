/*
 * Supplies the defaults that canvas graphics share: their rectangle, tint and touch area.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

bool Graphic::HitTest(Vec2) const { return true; }

bool Graphic::InHitArea(Vec2 local) const {
  // One positive side is enough to set an area: (40, 0) passes this check.
  if (hitSize.x <= 0 && hitSize.y <= 0) return false;
  return rectTransform().rectAtLeast(hitSize).Contains(local);
}

Color Graphic::drawColor(float alpha) const {
  // The transition tint multiplies a copy, leaving color as it was set.
  Color c = color * transitionTint_;
  c.a *= alpha;
  return c;
}

}  // namespace engine
