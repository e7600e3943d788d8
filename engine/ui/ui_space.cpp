/*
 * Converts points by way of screen pixels: the camera links them to the world, and a RectTransform
 * links them to its local units. Only PlaceOverWorld changes anything, and without a parent
 * rectangle it does nothing.
 */
#include "engine/ui/ui_space.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vec3 UiSpace::UIToWorld(const RectTransform& element, const Camera& camera) {
  return camera.ScreenToWorldPoint(element.screenCenter());
}

Vec2 UiSpace::WorldToLocal(Vec3 world, const Camera& camera, const RectTransform& parent) {
  return parent.ScreenToLocalPoint(camera.WorldToScreenPoint(world));
}

void UiSpace::PlaceOverWorld(RectTransform& element, Vec3 world, const Camera& camera) {
  Vec2 screen = camera.WorldToScreenPoint(world);
  RectTransform* parent = element.parentRectTransform();
  if (!parent) return;
  // Moving anchoredPosition moves the pivot by the same amount in the parent's local units.
  Vec2 want = parent->ScreenToLocalPoint(screen);
  // Synced first so that the position read next is current: standing at x 10 with 25 wanted,
  // anchoredPosition.x grows by 15. The second sync applies the move at once.
  element.SyncPlacement();
  Vec3 now = element.transform().localPosition();
  element.anchoredPosition += want - now.xy();
  element.SyncPlacement();
}

Vec2 UiSpace::ScreenToLocal(const RectTransform& rect, Vec2 screen) { return rect.ScreenToLocalPoint(screen); }

Vec2 UiSpace::LocalToScreen(const RectTransform& rect, Vec2 local) { return rect.LocalToScreenPoint(local); }

}  // namespace engine
