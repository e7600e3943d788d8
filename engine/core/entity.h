// Identity of everything a handle can point at (objects and components): a slot index and a
// generation. The registry maps an id to its live entity; once the entity is gone the slot's
// generation moves on and every old id reads as none.
#pragma once
#include <cstdint>
#include <unordered_map>

namespace engine {

struct EntityId {
  std::uint32_t index = 0;
  std::uint32_t gen   = 0;  // 0: no entity
  constexpr bool operator==(const EntityId&) const = default;
  constexpr explicit operator bool() const { return gen != 0; }
  constexpr std::uint64_t Key() const { return (std::uint64_t(gen) << 32) | index; }
};

class Entity {
 public:
  EntityId id() const { return id_; }
  virtual ~Entity();

 protected:
  Entity();
  Entity(const Entity&);  // a copy is a new entity: it gets its own id
  Entity& operator=(const Entity&) { return *this; }

 private:
  friend class Registry;
  EntityId id_;
};

class Registry {
 public:
  static Entity* Find(EntityId id);
  static std::size_t LiveCount();

  // Copies: reserve ids for the copy before its fields are copied, so that handles copied
  // while a RemapScope is open point at the copy's entities.
  static EntityId Reserve();
  static void     Bind(EntityId reserved, Entity* e);
  static void     Release(EntityId reserved);  // a reservation that was never bound

  class RemapScope {
   public:
    explicit RemapScope(const std::unordered_map<std::uint64_t, EntityId>& map);
    ~RemapScope();
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

   private:
    const std::unordered_map<std::uint64_t, EntityId>* previous_;
  };
  static EntityId Remap(EntityId id);  // identity unless a RemapScope maps it

 private:
  friend class Entity;
  static void Add(Entity* e);
  static void Remove(Entity* e);
};

}  // namespace engine
