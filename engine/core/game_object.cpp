/*
 * Maintains the object tree: each object is owned by its parent's child list or, at the top, by
 * its scene's root list, and raw pointers elsewhere only refer to it. Moving an object transfers
 * that ownership between lists and then brings scene, transform and activity in line with the new
 * place. Activity is a cached result of the object's own flag and its parent's state; changes
 * spread down the tree and reach components through World. Instantiate builds a complete copy
 * before its components are attached and activated.
 */
#include "engine/core/game_object.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The setter comes in as a function pointer because scene_ is out of reach for a free function;
// the members below pass lambdas that may write it.
void SetSceneOfTree(GameObject* o, Scene* scene, void (*set)(GameObject*, Scene*)) {
  set(o, scene);
  for (auto& c : o->children()) SetSceneOfTree(c.get(), scene, set);
}

GameObject* FindActiveByName(const GameObject* o, std::string_view name) {
  // An inactive object cannot have active descendants, so its whole subtree is skipped.
  if (!o->activeInHierarchy() || o->destroyed()) return nullptr;
  if (o->name() == name) return const_cast<GameObject*>(o);
  for (auto& c : o->children())
    if (GameObject* hit = FindActiveByName(c.get(), name)) return hit;
  return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), transform_(*this), scene_(scene) {}

GameObject::~GameObject() {
  // Components go before children so nothing refers to a freed child from its destructor.
  components_.clear();
  children_.clear();
}

Scene* GameObject::scene() const { return scene_; }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Scene* scene = parent ? parent->scene_ : SceneManager::BuildingScene();
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    scene->roots_.push_back(std::move(object));
    raw->activeInHierarchy_ = true;
  }
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and list entry are set before World hears of the component, so code run from there can
  // already use gameObject().
  raw->owner_    = this;
  components_.push_back(std::move(component));
  World::OnAttached(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own flag changes: the combined state stays false
  // and the update returns without touching components. The flag takes effect once the parent
  // becomes active.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  // Stored before the hooks run, so that they read the new state and a nested SetActive compares
  // against it rather than the old one.
  activeInHierarchy_ = now;
  // Indices, not iterators: hooks may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (now) World::OnActivated(components_[i].get());
    else World::OnDeactivated(components_[i].get());
    if (activeInHierarchy_ != now) return;  // a hook flipped it back; that call finished the job
  }
  // A child whose own flag is off computes the state it already has and stops there, leaving its
  // subtree untouched.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::Destroy(GameObject* object) { World::QueueDestroy(object); }

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent_) {
    Log::Warning("DontDestroyOnLoad only works for top-level objects: " + object->name_);
    return;
  }
  Scene* kept = SceneManager::PersistentScene();
  if (object->scene_ == kept) return;
  auto& roots = object->scene_->roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it) {
    if (it->get() == object) {
      // Moving the owning pointer leaves the object at its address, so pointers to it stay valid.
      // The erase invalidates the iterator, hence the break.
      kept->roots_.push_back(std::move(*it));
      roots.erase(it);
      break;
    }
  }
  SetSceneOfTree(object, kept, [](GameObject* o, Scene* s) { o->scene_ = s; });
}

// Searches depth first, parents before their children, with the persistent scene last; the first
// active match wins when names repeat.
GameObject* GameObject::Find(std::string_view name) {
  std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  scenes.push_back(SceneManager::PersistentScene());
  for (Scene* s : scenes)
    for (auto& root : s->rootObjects())
      if (GameObject* hit = FindActiveByName(root.get(), name)) return hit;
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && (newParent || scene_)) return;
  // Either case would close a loop in the tree, which would then own itself and hang from no root.
  // IsDescendantOf does not count the object itself, so that is tested apart.
  if (newParent && (newParent == this || newParent->IsDescendantOf(this))) {
    Log::Warning("Cannot parent " + name_ + " under its own descendant " + newParent->name_);
    return;
  }
  // Read while the old parent is still linked, since world values depend on it.
  Vec3 worldPos   = transform_.position();
  Vec3 worldEuler = transform_.eulerAngles();
  Vec3 worldScale = transform_.lossyScale();

  std::vector<std::unique_ptr<GameObject>>& from = parent_ ? parent_->children_ : scene_->roots_;
  std::unique_ptr<GameObject> self;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      self = std::move(*it);
      from.erase(it);
      break;
    }
  Scene* scene = newParent ? newParent->scene_ : scene_;
  parent_      = newParent;
  (newParent ? newParent->children_ : scene->roots_).push_back(std::move(self));
  SetSceneOfTree(this, scene, [](GameObject* o, Scene* s) { o->scene_ = s; });

  transform_.MarkDirty();
  transform_.dirty_ = true;
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetEulerAngles(worldEuler);
    Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 has no
    // such answer, so the world value is used as the local one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)});
  }
  // Last, so that hooks set off by a change of activity see the final parent, scene and transform.
  UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  // The object is in the list, so the upper bound is at least 0. The index is the final position,
  // counted after removal: moving A to 2 in A B C D leaves B C D, then gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

// Follows direct children only, one name per path segment, and includes inactive ones. For
// "arm/hand" it steps to the first child named arm, then to its child hand; a missing segment ends
// the walk with null. An empty path never leaves this object and also gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at   = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Depth first: a match deep under the first child comes before a direct match in the second.
// Inactive objects count, the starting object does not.
GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* hit = c->FindDescendant(name)) return hit;
  }
  return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  std::unordered_map<std::uint64_t, EntityId> remap;
  struct Pending {
    const Component* from;
    GameObject*      to;
    EntityId         reserved;
  };
  std::vector<Pending> pending;

  // First the shells of every object and an id for every component, so that copied handles
  // can be pointed at entities that do not exist yet.
  struct Copier {
    std::unordered_map<std::uint64_t, EntityId>& remap;
    std::vector<Pending>&                        pending;
    std::unique_ptr<GameObject> Shell(const GameObject& src, Scene* scene, GameObject* parent) {
      std::unique_ptr<GameObject> dst(new GameObject(src.name_, scene));
      dst->parent_                     = parent;
      dst->activeSelf_                 = src.activeSelf_;
      dst->layer_                      = src.layer_;
      dst->transform_.localPosition_   = src.transform_.localPosition_;
      dst->transform_.localEuler_      = src.transform_.localEuler_;
      dst->transform_.localScale_      = src.transform_.localScale_;
      // The shell already exists with its own id, so unlike the components it needs no
      // reservation.
      remap[src.id().Key()]            = dst->id();
      for (auto& c : src.components_) {
        // A component awaiting destruction gets no copy and no map entry, so copied handles to it
        // keep the original id.
        if (c->destroying_) continue;
        EntityId reserved = Registry::Reserve();
        remap[c->id().Key()] = reserved;
        pending.push_back({c.get(), dst.get(), reserved});
      }
      for (auto& child : src.children_)
        if (!child->destroying_) dst->children_.push_back(Shell(*child, scene, dst.get()));
      return dst;
    }
  };
  Scene* scene = parent ? parent->scene_ : SceneManager::BuildingScene();
  Copier copier{remap, pending};
  std::unique_ptr<GameObject> copy = copier.Shell(original, scene, parent);

  {
    // Every component has its reserved id by now, so a handle in the first clone can refer to the
    // last. The scope closes before activation, so handles copied by hooks are not redirected to
    // the new copy.
    Registry::RemapScope scope(remap);
    for (auto& p : pending) {
      std::unique_ptr<Component> clone = p.from->Clone();
      Registry::Bind(p.reserved, clone.get());
      // Cloning does not carry the owner over, so it is set here, before anything can ask the
      // clone for its object.
      clone->owner_ = p.to;
      p.to->components_.push_back(std::move(clone));
    }
  }

  GameObject* raw = copy.get();
  (parent ? parent->children_ : scene->roots_).push_back(std::move(copy));
  // Lifecycle once the whole copy is in place: the shells are inactive, so attaching only
  // lists the components; activation then runs Awake and OnEnable in hierarchy order.
  struct Lister {
    static void List(GameObject* o) {
      for (auto& c : o->components_) World::OnAttached(c.get());
      for (auto& child : o->children_) List(child.get());
    }
  };
  Lister::List(raw);
  // If the original's own flag is off, the copy's is too: this returns at once and the copy stays
  // inactive until SetActive.
  raw->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  return raw;
}

}  // namespace engine
