// Base of the components of which one copy lives for the whole run, reached through Instance.
//
// The first copy of T created while the application is not quitting registers itself; if it
// sits at the top level of its scene it is kept across scene loads. A later copy destroys its
// whole object at once, without its callback. Both log "Pre Awake Singleton of: " and
// "Post Awake Singleton of: " with the object's name. A subclass does its start-up in
// OnAwakeCallback, which the base calls once, after registration, outside the lock.
//
// A registered copy that is destroyed all the same (one kept below a parent goes with its
// scene) leaves the class free: Instance reads none and the next copy registers.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

template <typename T>
class Singleton : public engine::Component {
 public:
  // The registered copy, or null when there is none or the application is quitting.
  static T* Instance() {
    ClassState& r = State();
    if (r.quitting) return nullptr;
    std::lock_guard<std::mutex> guard(r.Lock);
    if (!r._instance) r._instance = std::make_unique<Entries>();
    auto it = r._instance->find(typeid(T));
    return it == r._instance->end() ? nullptr : it->second.Get();
  }
  // True from the start of the application's shut-down until its next start.
  static bool Quitting() { return State().quitting; }

 protected:
  Singleton() = default;

  virtual void OnAwakeCallback() {}

  void Awake() final {
    engine::GameObject& object = gameObject();
    engine::Log::Info("Pre Awake Singleton of: " + object.name());
    ClassState& r          = State();
    bool      registered = false;
    if (!r.quitting) {
      std::lock_guard<std::mutex> guard(r.Lock);
      if (!r._instance) r._instance = std::make_unique<Entries>();
      engine::Handle<T>& entry = (*r._instance)[typeid(T)];
      if (entry) {
        engine::GameObject::Destroy(&object);  // the later copy always loses
      } else {
        entry      = engine::Handle<T>(static_cast<T*>(this));
        registered = true;
        if (!object.parent()) engine::GameObject::DontDestroyOnLoad(&object);
      }
    }
    if (registered) OnAwakeCallback();
    engine::Log::Info("Post Awake Singleton of: " + object.name());
  }

 private:
  using Entries = std::map<std::type_index, engine::Handle<T>>;

  // T's own static state: one per concrete class, not one for all singletons.
  struct ClassState {
    std::mutex               Lock;
    std::unique_ptr<Entries> _instance;  // made on first use, under Lock
    bool                     quitting = false;

    ClassState() {
      engine::Application::quitting().Subscribe([this] { quitting = true; });
      engine::Application::started().Subscribe([this] { quitting = false; });
    }
  };
  static ClassState& State() {
    static ClassState registry;
    return registry;
  }
};
