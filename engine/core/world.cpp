/*
 * Runs component lifecycles and the end-of-frame destruction. A component is attached, awoken and
 * enabled, waits in pendingStart for RunStarts, and only then takes part in RunUpdates and
 * RunLateUpdates. Flags set before the call keep a lifecycle handler from running twice when it
 * calls back in here. QueueDestroy only marks and records; FlushDestroyed runs the final handlers
 * and frees the memory.
 */
#include "engine/core/world.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

struct WorldState {
  std::vector<Component*>         behaviours;  // creation order; null where one was removed
  bool                            holes = false;
  std::vector<Handle<Component>>  pendingStart;
  std::vector<Handle<GameObject>> doomedObjects;
  std::vector<Handle<Component>>  doomedComponents;
};
WorldState gWorld;

}  // namespace

// Kept out of the anonymous namespace: Component and GameObject befriend World only.
void World::OnAttached(Component* c) {
  // The index must be taken before the push; OnComponentGone uses it to find the entry without a
  // search.
  c->updateSlot_ = gWorld.behaviours.size();
  gWorld.behaviours.push_back(c);
  if (c->owner_->activeInHierarchy()) OnActivated(c);
}

void World::OnActivated(Component* c) {
  if (c->destroying_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Tested afresh because Awake may have disabled, deactivated or doomed the component.
  if (c->enabled_ && !c->onEnableCalled_ && c->owner_->activeInHierarchy() && !c->destroying_) {
    c->onEnableCalled_ = true;
    c->OnEnable();
    if (!c->started_) gWorld.pendingStart.push_back(Handle<Component>(c));
  }
}

void World::OnDeactivated(Component* c) {
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  // Stops routines even if the component was disabled; OnEnabledChanged leaves them running.
  Routines::StopAll(*c);
}

void World::OnEnabledChanged(Component* c) {
  if (!c->owner_->activeInHierarchy()) return;
  if (c->enabled_) {
    OnActivated(c);
  } else if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
}

void World::OnComponentGone(Component* c) {
  if (c->updateSlot_ < gWorld.behaviours.size() && gWorld.behaviours[c->updateSlot_] == c) {
    // Nulling instead of erasing keeps the indices of a running update loop valid.
    gWorld.behaviours[c->updateSlot_] = nullptr;
    gWorld.holes                      = true;
  }
}

void World::RunStarts() {
  // Start may enable more components; the outer loop starts those in the same call.
  while (!gWorld.pendingStart.empty()) {
    auto batch = std::move(gWorld.pendingStart);
    gWorld.pendingStart.clear();
    for (auto& h : batch) {
      Component* c = h.Get();
      // One disabled before its turn is dropped here and queued again when next enabled; started_
      // also absorbs duplicate entries.
      if (c && !c->started_ && c->onEnableCalled_ && !c->destroying_) {
        c->started_ = true;
        c->Start();
      }
    }
  }
}

void World::RunUpdates() {
  // Components added during the pass wait for the next one; indexing survives the list growing.
  const std::size_t n = gWorld.behaviours.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = gWorld.behaviours[i];
    if (c && c->started_ && c->onEnableCalled_ && !c->destroying_) c->Update();
  }
}

void World::RunLateUpdates() {
  const std::size_t n = gWorld.behaviours.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = gWorld.behaviours[i];
    if (c && c->started_ && c->onEnableCalled_ && !c->destroying_) c->LateUpdate();
  }
}

void World::QueueDestroy(GameObject* o) {
  if (!o || o->destroying_) return;
  // Marks the whole subtree now, so its updates stop at once and queuing a child of a doomed
  // parent does nothing.
  MarkDoomed(o);
  gWorld.doomedObjects.push_back(Handle<GameObject>(o));
}

void World::QueueDestroy(Component* c) {
  if (!c || c->destroying_) return;
  c->destroying_ = true;
  gWorld.doomedComponents.push_back(Handle<Component>(c));
}

void World::MarkDoomed(GameObject* o) {
  o->destroying_ = true;
  for (auto& c : o->components_) c->destroying_ = true;
  for (auto& child : o->children_) MarkDoomed(child.get());
}

void World::DisableTree(GameObject* o) {
  for (std::size_t i = 0; i < o->components_.size(); ++i) OnDeactivated(o->components_[i].get());
  for (std::size_t i = 0; i < o->children_.size(); ++i) DisableTree(o->children_[i].get());
}

void World::DestroyTree(GameObject* o) {
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    // A component that never awoke gets no OnDestroy.
    if (c->awoken_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  }
  for (std::size_t i = 0; i < o->children_.size(); ++i) DestroyTree(o->children_[i].get());
}

void World::DestroyNow(GameObject* o) {
  Handle<GameObject> self(o);
  MarkDoomed(o);
  // OnDisable runs through the whole subtree before the first OnDestroy.
  DisableTree(o);
  DestroyTree(o);
  if (!self) return;  // a handler tore it down already
  o->activeInHierarchy_ = false;
  // Removal from the owner frees the subtree.
  auto take = [o](std::vector<std::unique_ptr<GameObject>>& v) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == o) {
        // Held until the scope ends, so destructors run after the list is whole again.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        v.erase(it);
        return;
      }
  };
  if (o->parent_) take(o->parent_->children_);
  else if (o->scene_) take(o->scene_->roots_);
}

void World::FlushDestroyed() {
  // Handlers may queue further destruction, so passes repeat until both lists are empty.
  while (!gWorld.doomedObjects.empty() || !gWorld.doomedComponents.empty()) {
    auto components = std::move(gWorld.doomedComponents);
    gWorld.doomedComponents.clear();
    for (auto& h : components) {
      Component* c = h.Get();
      if (!c) continue;
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
      Routines::StopAll(*c);
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      auto& list = c->owner_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          std::unique_ptr<Component> doomed = std::move(*it);
          list.erase(it);
          break;
        }
    }
    auto objects = std::move(gWorld.doomedObjects);
    gWorld.doomedObjects.clear();
    for (auto& h : objects)
      if (GameObject* o = h.Get()) DestroyNow(o);
  }
  if (gWorld.holes) {
    std::erase(gWorld.behaviours, nullptr);
    // Slots must match the closed-up list: for A, null, C, the slot of C goes from 2 to 1.
    for (std::size_t i = 0; i < gWorld.behaviours.size(); ++i) gWorld.behaviours[i]->updateSlot_ = i;
    gWorld.holes = false;
  }
}

std::size_t World::ComponentCount() {
  std::size_t n = 0;
  for (auto* c : gWorld.behaviours) n += c != nullptr;
  return n;
}

// Forgets the lists without running handlers or freeing the components, which their objects own.
void World::Reset() { gWorld = WorldState{}; }


}  // namespace engine
