// Where a named object is on the screen, for the headless player's tap-name: the centre of its
// collider, else of its sprite, else its position, through the camera that draws its layer.
// Other kinds of objects (UI rectangles) add their own way with Add.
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
};

}  // namespace engine
