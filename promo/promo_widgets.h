// The building blocks of the gate's and the more-apps panel's look: placed rectangles, pictures
// from the cooked assets (a plain colour stands in, with the engine's warning, when one is
// missing), the dimmed backdrop that keeps touches from the scene below, round buttons.
#pragma once
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PromoWidgets {
 public:
  static constexpr engine::Color Outline{0.169f, 0.129f, 0.251f, 1};  // #2b2140
  static constexpr engine::Color Cream{1, 0.965f, 0.878f, 1};         // #fff6e0
  static constexpr engine::Color Dim{0.169f, 0.129f, 0.251f, 0.6f};   // the backdrop

  // A rectangle with anchors and pivot at one point of the parent.
  static engine::RectTransform* Place(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                                      engine::Vec2 position, engine::Vec2 size);
  // A rectangle filling the parent less the margins (left, right, top, bottom).
  static engine::RectTransform* Inset(const std::string& name, engine::GameObject* parent, float left, float right,
                                      float top, float bottom);
  // A picture on the object; fallback is its colour when the asset is missing.
  static engine::Image* Picture(engine::GameObject& object, const std::string& asset, engine::Color fallback);
  // A dimmed layer over the whole parent that takes every touch on it.
  static engine::Image* Backdrop(engine::GameObject* parent, const std::string& name = "Backdrop");
  // A pressable picture that shrinks a little under the finger; onClick runs the action.
  static engine::Button* PictureButton(engine::GameObject* parent, const std::string& name, const std::string& asset,
                                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                       std::function<void()> action);
  // A label in Andika filling its parent, centred.
  static engine::Text* Label(engine::GameObject* parent, const std::string& name, float fontSize, engine::Color color);
};
