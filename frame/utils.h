// Small helpers shared by the whole game: delayed actions (the building block of every timed
// sequence), the shuffles behind every randomised game, and helpers for textures, colours,
// scene objects and coordinates.
#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
class Texture;
}  // namespace engine

namespace Quillory {

class Utils {
 public:
  using FloatMethod = std::function<void(float)>;  // takes a progress value

  // Routines: start them on a component; they end silently with its object.
  // Waits `wait` real seconds (the game's time scale does not slow it), then runs a once.
  static engine::Routine ActionRoutine(float wait, std::function<void()> a);
  // Each frame calls method with the elapsed fraction of duration (game time), until it
  // reaches 1; the last value may be slightly above 1. Nothing when duration is not above 0.
  static engine::Routine ActionLoopRoutine(float duration, FloatMethod method);

  // A new texture holding a copy of the sprite's region of its (atlas) texture.
  static std::shared_ptr<engine::Texture> GetSubtexture(const std::shared_ptr<engine::Sprite>& sprite);
  static std::vector<engine::Color> ColoredArray(engine::Color color, int length);
  // The last child, in child order, whose own active flag is set; null when none is.
  static engine::GameObject* GetLastActive(const engine::GameObject& parent);

  // Whether some element equals item, and the index of the first that does (-1: none).
  template <typename Array, typename T>
  static bool Contains(const Array& array, const T& item) {
    return ContainsInt(array, item) >= 0;
  }
  template <typename Array, typename T>
  static int ContainsInt(const Array& array, const T& item) {
    int i = 0;
    for (const auto& element : array) {
      if (element == item) return i;
      ++i;
    }
    return -1;
  }

  // Fisher-Yates from the end: for n from the length down to 2, swap n - 1 with a random j < n.
  template <typename Array>
  static void ShuffleArray(Array& array) {
    for (int n = int(std::size(array)); n >= 2; --n) {
      int j = engine::Random::Range(0, n);
      std::swap(array[n - 1], array[j]);
    }
  }
  // The same random permutation applied to both; the first's length governs. A second array
  // shorter than the first is a warning, and neither is touched.
  template <typename ArrayA, typename ArrayB>
  static void ShuffleArray2(ArrayA& first, ArrayB& second) {
    if (std::size(second) < std::size(first)) {
      engine::Log::Warning("ShuffleArray2: the second array is shorter than the first; not shuffled");
      return;
    }
    for (int n = int(std::size(first)); n >= 2; --n) {
      int j = engine::Random::Range(0, n);
      std::swap(first[n - 1], first[j]);
      std::swap(second[n - 1], second[j]);
    }
  }
  static std::vector<int> ShuffledIndexArray(int length);  // 0 .. length - 1, shuffled

  // Coordinates drawn independently from 0 to range, both included.
  static engine::Vec3 RandomPoint3(int range);
  static engine::Vec2 RandomPoint2(int range);
  static std::vector<std::vector<int>> CopyArray2D(const std::vector<std::vector<int>>& array);

  // One log line: each element's text preceded by a space.
  template <typename List>
  static void printList(const List& list) {
    std::ostringstream line;
    for (const auto& element : list) line << ' ' << element;
    engine::Log::Info(line.str());
  }
  template <typename Array>
  static void printArray(const Array& array) {
    printList(array);
  }

  // The world point under the centre of a UI element, through the main camera.
  static engine::Vec3 UI2world(const engine::RectTransform& rect);
};

}  // namespace Quillory
