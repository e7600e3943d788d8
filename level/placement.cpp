/*
 * Handles plain transforms and UI rectangles alike by world position; a write to a rectangle
 * starts from a fresh read of its laid-out place.
 */
#include "level/placement.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Placement {

engine::Vec3 WorldPosition(engine::GameObject& object) {
  if (auto* rt = object.GetComponent<engine::RectTransform>()) {
    if (engine::Canvas* canvas = rt->canvas()) canvas->UpdateLayout();
    rt->localToScreen();  // an inactive object is not laid out, but its fields still place it
  }
  return object.transform().position();
}

void SetWorldPosition(engine::GameObject& object, engine::Vec3 world) {
  auto* rt = object.GetComponent<engine::RectTransform>();
  if (!rt) {
    object.transform().SetPosition({world.x, world.y, object.transform().position().z});
    return;
  }
  engine::Vec3       now    = WorldPosition(object);
  engine::Transform* parent = object.transform().parent();
  engine::Vec2       from{now.x, now.y}, to{world.x, world.y};
  if (parent) {
    // The difference must be in the parent's units: under a parent scaled by 2, a move of 10
    // pixels adds 5 to anchoredPosition.
    from = parent->InverseTransformPoint(from);
    to   = parent->InverseTransformPoint(to);
  }
  rt->anchoredPosition = rt->anchoredPosition + (to - from);
  rt->SyncPlacement();
}

}  // namespace Placement
