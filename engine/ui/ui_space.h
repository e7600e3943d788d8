// Conversions between screen points, canvas points and world points seen through a camera,
// for UI that points at things in the world (a hint hand over a piece) and world things that
// fly to a UI element (a ticket flying to the counter).
#pragma once
#include "engine/core/math.h"

namespace engine {

class Camera;
class RectTransform;

class UiSpace {
 public:
  // The world point under the centre of a UI element, seen through camera (at the camera's z).
  static Vec3 UIToWorld(const RectTransform& element, const Camera& camera);
  // The point of parent's local space (canvas units, origin at its pivot) over a world point.
  static Vec2 WorldToLocal(Vec3 world, const Camera& camera, const RectTransform& parent);
  // Moves element (by anchoredPosition) so its pivot lies over a world point.
  static void PlaceOverWorld(RectTransform& element, Vec3 world, const Camera& camera);

  // Screen pixels and a rectangle's local units.
  static Vec2 ScreenToLocal(const RectTransform& rect, Vec2 screen);
  static Vec2 LocalToScreen(const RectTransform& rect, Vec2 local);
};

}  // namespace engine
