// Components are attached to objects; the engine calls their hooks in this order:
//   Awake      when the component is created (deferred until its object is first active)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update, on its first active frame
//   Update     every frame; LateUpdate after every Update of the frame
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when its destruction takes effect at the end of the frame
// A component created during an update gets Awake and OnEnable at once, Start and its first
// Update on the next frame. Hooks are called by the engine only; overrides never call a base.
//
// Every concrete component starts its body with ENGINE_COMPONENT(TypeName): that names it and
// lets copies of objects copy it field by field.
#pragma once
#include <memory>

#include "engine/core/entity.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Entity {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform&  transform() const;
  bool        enabled() const { return enabled_; }
  void        SetEnabled(bool enabled);
  bool        isActiveAndEnabled() const { return onEnableCalled_; }

  RoutineHandle StartRoutine(Routine routine) { return Routines::Start(*this, std::move(routine)); }
  void          StopRoutine(RoutineHandle h) { Routines::Stop(h); }
  void          StopAllRoutines() { Routines::StopAll(*this); }

  // Removes this component at the end of the frame.
  static void Destroy(Component* component);

  virtual const char*                TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const    = 0;

 protected:
  Component() = default;
  Component(const Component& other);  // copies fields, never the engine's bookkeeping

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_          = nullptr;  // set by the owner; the owner outlives its components
  bool        enabled_        = true;
  bool        awoken_         = false;
  bool        onEnableCalled_ = false;
  bool        started_        = false;
  bool        destroying_     = false;
  bool        destroyed_      = false;  // OnDestroy ran
  std::size_t updateSlot_     = 0;      // index in the frame loop's list
};

template <typename T>
Handle<T> HandleOf(T* component) {
  return Handle<T>(component);
}

}  // namespace engine

#define ENGINE_COMPONENT(Type)                                                    \
 public:                                                                          \
  const char* TypeName() const override { return #Type; }                         \
  std::unique_ptr<::engine::Component> Clone() const override {                   \
    return std::make_unique<Type>(*this);                                         \
  }                                                                               \
                                                                                  \
 private:
