// A reference to an object or component that reads as none once its target is destroyed.
// Keep handles, never raw pointers, across frames.
#pragma once
#include <type_traits>

#include "engine/core/entity.h"

namespace engine {

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
  Handle(T* target) : id_(target ? static_cast<const Entity*>(target)->id() : EntityId{}) {}  // NOLINT
  // Copies made while an object is being copied follow the remap to the copy.
  Handle(const Handle& o) : id_(Registry::Remap(o.id_)) {}
  Handle& operator=(const Handle& o) {
    id_ = Registry::Remap(o.id_);
    return *this;
  }
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& o) : id_(Registry::Remap(o.id())) {}  // NOLINT: derived to base

  T* Get() const { return static_cast<T*>(Registry::Find(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  EntityId id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  EntityId id_;
};

}  // namespace engine
