// Destroys its own object once owner is gone: a world object that belongs with a panel on a
// canvas (which must sit at the top level of its scene) leaves with it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

class LifetimeLink : public engine::Component {
  ENGINE_COMPONENT(LifetimeLink)
 public:
  engine::Handle<engine::GameObject> owner;

 protected:
  void Update() override;
};
