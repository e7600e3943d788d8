#include "engine/animation/animation_event.h"

#include "engine/core/game_object.h"

namespace engine {

std::string AnimationEventArg::String() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

float AnimationEventArg::Float() const {
  if (auto* f = std::get_if<float>(&value)) return *f;
  if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
  return 0;
}

int AnimationEventArg::Int() const {
  if (auto* i = std::get_if<int>(&value)) return *i;
  if (auto* f = std::get_if<float>(&value)) return static_cast<int>(*f);
  return 0;
}

bool DeliverAnimationEvent(GameObject& object, const AnimationEvent& event) {
  bool handled = false;
  // A receiver may switch the object off or destroy others; the list is a copy taken first.
  for (AnimationEventReceiver* r : object.GetComponents<AnimationEventReceiver>())
    handled = r->OnAnimationEvent(event.name, event.arg) || handled;
  return handled;
}

}  // namespace engine
