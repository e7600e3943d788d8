// Where clip tracks write a colour, a sprite or a position, by component type.
//
// A colour track (color.r/g/b/a) writes to the first component of the object that has a colour
// target; a sprite track likewise. SpriteRenderer (color, sprite) is registered by the engine.
// Position tracks (position.x/y) write the transform's local position unless the object has a
// component with a position target (position.z always stays on the transform).
//
// Another subsystem registers its own types once, before its clips play; a namespace-scope
// registrar in the component's own .cpp is enough, as that file is linked whenever the
// component is used:
//
//   namespace {
//   const bool kRegistered = [] {
//     engine::ColorTargets::Register<Graphic>([](const Graphic& g) { return g.color; },
//                                             [](Graphic& g, engine::Color c) { g.color = c; });
//     engine::SpriteTargets::Register<Image>([](const Image& i) { return i.sprite; },
//                                            [](Image& i, std::shared_ptr<engine::Sprite> s) { i.sprite = s; });
//     engine::PositionTargets::Register<RectTransform>(
//         [](const RectTransform& r) { return r.anchoredPosition; },
//         [](RectTransform& r, engine::Vec2 p) { r.anchoredPosition = p; });
//     return true;
//   }();
//   }
//
// A registration matches the type and everything derived from it (Graphic covers Image and
// text). Registering a type again replaces its accessors; later registrations are tried first.
#pragma once
#include <functional>
#include <memory>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Sprite;

template <typename V>
struct TargetAccess {
  std::function<bool(const Component&)>     matches;
  std::function<V(const Component&)>        get;
  std::function<void(Component&, const V&)> set;
};

template <typename V>
struct TargetMatch {
  Component*             component = nullptr;
  const TargetAccess<V>* access    = nullptr;  // lives as long as the program
  explicit operator bool() const { return component != nullptr; }
};

template <typename V>
class TargetTable {
 public:
  // Makes tracks of this kind write to components of type T through get and set.
  template <typename T>
  static void Register(std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    TargetAccess<V> a;
    a.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    a.get     = [get](const Component& c) { return get(dynamic_cast<const T&>(c)); };
    a.set     = [set](Component& c, const V& v) { set(dynamic_cast<T&>(c), v); };
    Add(std::type_index(typeid(T)), std::move(a));
  }
  // The first component of object with a target of this kind.
  static TargetMatch<V> Find(const GameObject& object);

 private:
  static void Add(std::type_index type, TargetAccess<V> access);
};

using ColorTargets    = TargetTable<Color>;
using SpriteTargets   = TargetTable<std::shared_ptr<Sprite>>;
using PositionTargets = TargetTable<Vec2>;

extern template class TargetTable<Color>;
extern template class TargetTable<std::shared_ptr<Sprite>>;
extern template class TargetTable<Vec2>;

}  // namespace engine
