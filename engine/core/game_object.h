// A scene object: name, active flag, layer, parent and children, transform and components.
// Objects are owned by their parent, or by their scene when they are at its top level.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Entity {
 public:
  // A new object under parent, or at the top level of the scene being built (the active
  // scene outside builders). Created active.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Copies original's subtree (components with all their fields, same names) under parent, or
  // at the top level of the scene being built when parent is null. Handles that pointed inside
  // the subtree point at the copy; handles to anything outside are kept.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Marks the object and its subtree; the destruction takes effect at the end of the frame.
  static void Destroy(GameObject* object);
  // Keeps a top-level object (with its subtree) across single scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // The first active object of that name in any loaded scene, or null.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;
  GameObject(const GameObject&)            = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void               SetName(std::string name) { name_ = std::move(name); }
  bool               activeSelf() const { return activeSelf_; }
  bool               activeInHierarchy() const { return activeInHierarchy_; }
  void               SetActive(bool active);
  int                layer() const { return layer_; }
  void               SetLayer(int layer) { layer_ = layer; }
  bool               destroyed() const { return destroying_; }  // marked for destruction
  Scene*             scene() const;

  Transform&       transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  std::size_t childCount() const { return children_.size(); }
  // Moves under newParent (null: top level of this object's scene). With worldPositionStays the
  // world position is kept, otherwise the local one.
  void        SetParent(GameObject* newParent, bool worldPositionStays = false);
  int         siblingIndex() const;
  void        SetSiblingIndex(int index);
  // A direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(std::string_view path) const;
  // Any descendant by name, depth first, inactive ones included.
  GameObject* FindDescendant(std::string_view name) const;
  bool        IsDescendantOf(const GameObject* ancestor) const;

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T*   raw       = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;

  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);

  std::string                              name_;
  Transform                                transform_;
  Scene*                                   scene_  = nullptr;  // owning scene of the top-level ancestor
  GameObject*                              parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>>  components_;
  int                                      layer_             = 0;
  bool                                     activeSelf_        = true;
  bool                                     activeInHierarchy_ = false;  // set once attached
  bool                                     destroying_        = false;
};

}  // namespace engine
