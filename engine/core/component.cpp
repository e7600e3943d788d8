/*
 * Keeps a component's own enabled flag and hands changes of it, destruction requests and the
 * component's end to World. The flag is stored before World is told, so code run from there reads
 * the new value.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Component::Component(const Component& other) : Entity(other), enabled_(other.enabled_) {}

Component::~Component() { World::OnComponentGone(this); }

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::OnEnabledChanged(this);
}

void Component::Destroy(Component* component) { World::QueueDestroy(component); }

}  // namespace engine
