/*
 * Checks owner each frame; an owner never set counts as gone.
 */
#include "level/lifetime_link.h"

#include "engine/core/game_object.h"

void LifetimeLink::Update() {
  if (!owner || owner->destroyed()) engine::GameObject::Destroy(&gameObject());
}
