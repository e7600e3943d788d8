// Where a named object is on the screen, for the headless player's named commands: a point its
// collider covers, else the centre of its sprite, else its position, through the camera that
// draws its layer. Other kinds of objects (UI rectangles) add their own way with Add.
//
// A point the object covers, not merely the centre of its box: a ring's centre is a hole, an
// L-shaped collider's centre may lie outside it, and a tap there would miss.
#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class ObjectLocator {
 public:
  using Locate = std::function<std::optional<Vec2>(GameObject&)>;  // screen point, or none
  static void Add(Locate locate);  // tried before the world's own way, latest first
  static void Clear();

  static std::optional<Vec2>      ScreenPointOf(GameObject& object);
  static std::vector<GameObject*> FindActive(std::string_view name);  // in every loaded scene

  // A point of box that covers takes: the centre when it does, else the covered point deepest
  // inside the shape (nearest the centre among equals); none when no point of a fine grid is
  // covered.
  static std::optional<Vec2> CoveredPoint(Rect box, const std::function<bool(Vec2)>& covers);
};

}  // namespace engine
