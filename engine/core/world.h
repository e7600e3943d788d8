// The frame loop's bookkeeping of components: the update list, pending starts, and the
// destruction queue flushed at the end of each frame. Internal to the engine.
#pragma once
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class GameObject;

class World {
 public:
  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  static void FlushDestroyed();  // end of frame

  static void QueueDestroy(GameObject* object);
  static void QueueDestroy(Component* component);
  // Tears an object down at once: disables, OnDestroy, then removal from its owner.
  static void DestroyNow(GameObject* object);

  // Called by objects and components.
  static void OnAttached(Component* component);
  static void OnActivated(Component* component);    // its object became active in the hierarchy
  static void OnDeactivated(Component* component);  // its object stopped being active
  static void OnEnabledChanged(Component* component);
  static void OnComponentGone(Component* component);  // destructor

  static std::size_t ComponentCount();
  static void        Reset();

 private:
  static void MarkDoomed(GameObject* object);   // the subtree reads as destroyed from now on
  static void DisableTree(GameObject* object);  // OnDisable, routines stopped
  static void DestroyTree(GameObject* object);  // OnDestroy of every awoken component
};

}  // namespace engine
