/*
 * Hands out entity ids from a table of reusable slots and resolves them back to live entities.
 * Constructing an entity takes a slot and destroying it retires the slot under a new generation.
 * Copying adds a second route: ids are reserved first, a RemapScope translates old ids to them
 * while fields are copied, and Bind then moves each copy onto its reserved id.
 */
#include "engine/core/entity.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Entity*       entity = nullptr;
  std::uint32_t gen    = 1;
  bool          used   = false;
};

struct RegistryState {
  std::vector<Slot>          slots{Slot{}};  // slot 0 is never used, so a zeroed id is none
  std::vector<std::uint32_t> free;
  std::size_t                live = 0;
  // Set while an entity copy runs; read by Entity's copy constructor.
  EntityId pendingCopyId;
};

RegistryState& State() {
  static RegistryState s;
  return s;
}

thread_local const std::unordered_map<std::uint64_t, EntityId>* tRemap = nullptr;

EntityId Allocate() {
  RegistryState& s = State();
  std::uint32_t index;
  if (!s.free.empty()) {
    index = s.free.back();
    s.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.slots.size());
    s.slots.push_back({});
  }
  s.slots[index].used = true;
  return {index, s.slots[index].gen};
}

void Retire(EntityId id) {
  RegistryState& s = State();
  Slot& slot = s.slots[id.index];
  slot.entity = nullptr;
  slot.used   = false;
  // With slot 5 at generation 1, retiring makes it 2, so a kept id {5, 1} no longer matches. On
  // wrap-around 0 is skipped, because it marks an id as none.
  if (++slot.gen == 0) slot.gen = 1;
  s.free.push_back(id.index);
}

}  // namespace

Entity::Entity() { Registry::Add(this); }
Entity::Entity(const Entity&) { Registry::Add(this); }
Entity::~Entity() { Registry::Remove(this); }

void Registry::Add(Entity* e) {
  e->id_ = Allocate();
  State().slots[e->id_.index].entity = e;
  ++State().live;
}

void Registry::Remove(Entity* e) {
  if (!e->id_) return;
  Retire(e->id_);
  e->id_ = {};
  --State().live;
}

Entity* Registry::Find(EntityId id) {
  RegistryState& s = State();
  if (!id || id.index >= s.slots.size()) return nullptr;
  const Slot& slot = s.slots[id.index];
  // A reserved slot that is not bound yet matches its generation but holds no entity, so it also
  // reads as null.
  return slot.gen == id.gen ? slot.entity : nullptr;
}

std::size_t Registry::LiveCount() { return State().live; }

EntityId Registry::Reserve() { return Allocate(); }

// The live count stays as it is: the constructor already counted this entity, and a reservation is
// not counted.
void Registry::Bind(EntityId reserved, Entity* e) {
  RegistryState& s = State();
  // The entity got a fresh id when it was constructed; move it onto the reserved one.
  Retire(e->id_);
  e->id_ = reserved;
  s.slots[reserved.index].entity = e;
}

void Registry::Release(EntityId reserved) {
  // A bound id finds its entity here and is left alone.
  if (reserved && Find(reserved) == nullptr) Retire(reserved);
}

Registry::RemapScope::RemapScope(const std::unordered_map<std::uint64_t, EntityId>& map)
    : previous_(tRemap) {
  // Only the address is kept, so the map must outlive the scope. The former map is put back at the
  // end, which lets scopes nest.
  tRemap = &map;
}
Registry::RemapScope::~RemapScope() { tRemap = previous_; }

EntityId Registry::Remap(EntityId id) {
  if (!tRemap || !id) return id;
  auto it = tRemap->find(id.Key());
  return it == tRemap->end() ? id : it->second;
}

}  // namespace engine
