// An Event member of a component that a copy of the component does not inherit: listeners
// subscribed to a template object stay with the template, and the copy starts with none.
#pragma once
#include "engine/core/event.h"

namespace engine {

template <typename... Args>
class OwnEvent : public Event<Args...> {
 public:
  OwnEvent() = default;
  OwnEvent(const OwnEvent&) : Event<Args...>() {}
  OwnEvent& operator=(const OwnEvent&) { return *this; }
};

}  // namespace engine
