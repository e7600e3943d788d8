/*
 * Keeps one program-wide list per value type of the components that clip tracks can write to, each
 * entry pairing a component type with functions that test, read and write it. Registration reaches
 * the list through Add, and Find tests an object's components against it. The colour and sprite
 * lists start with a SpriteRenderer entry, while the Vec2 list starts empty.
 */
#include "engine/animation/animation_targets.h"

#include <deque>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

template <typename V>
struct Entry {
  std::type_index type;
  TargetAccess<V> access;
};

template <typename V>
void AddBuiltins(std::deque<Entry<V>>&) {}

template <>
void AddBuiltins<Color>(std::deque<Entry<Color>>& entries) {
  TargetAccess<Color> a;
  a.matches = [](const Component& c) { return dynamic_cast<const SpriteRenderer*>(&c) != nullptr; };
  // get and set cast without a check, so call them only with a component that matches has
  // accepted.
  a.get     = [](const Component& c) { return static_cast<const SpriteRenderer&>(c).color; };
  a.set     = [](Component& c, const Color& v) { static_cast<SpriteRenderer&>(c).color = v; };
  entries.push_back({std::type_index(typeid(SpriteRenderer)), std::move(a)});
}

template <>
void AddBuiltins<std::shared_ptr<Sprite>>(std::deque<Entry<std::shared_ptr<Sprite>>>& entries) {
  TargetAccess<std::shared_ptr<Sprite>> a;
  a.matches = [](const Component& c) { return dynamic_cast<const SpriteRenderer*>(&c) != nullptr; };
  a.get     = [](const Component& c) { return static_cast<const SpriteRenderer&>(c).sprite; };
  a.set     = [](Component& c, const std::shared_ptr<Sprite>& v) { static_cast<SpriteRenderer&>(c).sprite = v; };
  entries.push_back({std::type_index(typeid(SpriteRenderer)), std::move(a)});
}

// Built on first use, so registrars running during static start-up find it ready. A deque
// keeps entries in place: bound tracks hold pointers to them.
template <typename V>
std::deque<Entry<V>>& Entries() {
  static std::deque<Entry<V>> entries = [] {
    std::deque<Entry<V>> e;
    AddBuiltins<V>(e);
    return e;
  }();
  return entries;
}

}  // namespace

template <typename V>
void TargetTable<V>::Add(std::type_index type, TargetAccess<V> access) {
  for (auto& e : Entries<V>())
    if (e.type == type) {
      // Assigning in place keeps the entry's address and its rank, so pointers already handed out
      // by Find reach the new accessors.
      e.access = std::move(access);
      return;
    }
  Entries<V>().push_back({type, std::move(access)});
}

template <typename V>
TargetMatch<V> TargetTable<V>::Find(const GameObject& object) {
  const auto& entries = Entries<V>();
  // Component order decides first; the newest entry wins only among those matching the same
  // component.
  for (Component* c : object.GetComponents<Component>())
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
      if (e->access.matches(*c)) return {c, &e->access};
  return {};
}

template class TargetTable<Color>;
template class TargetTable<std::shared_ptr<Sprite>>;
template class TargetTable<Vec2>;

}  // namespace engine
