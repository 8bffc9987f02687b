#pragma once
// Scene objects: a name, tag, layer, active flag, a transform, ordered children and components.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // A new active object in the current world's active scene (under `parent` when given).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform* transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation wakes and enables the components below; deactivation disables them (at once, down
  // the hierarchy) and ends their routines.
  void SetActive(bool active);
  // A hidden object, and everything below it, is passed over by the world's queries (objects by
  // type, name or tag): hidden copies that simulate play stay out of sight of the code that looks
  // for the real ones. The object lives and updates as any other.
  bool hiddenFromQueries() const { return hiddenFromQueries_; }
  void SetHiddenFromQueries(bool hidden) { hiddenFromQueries_ = hidden; }
  // It or one of its parents is hidden.
  bool hiddenInHierarchy() const;

  Scene scene() const;
  int sceneHandle() const { return sceneHandle_; }

  // Adding a kind of Transform (a RectTransform) turns the object's transform into one, keeping
  // its pose, parent and children; the old transform reads as destroyed.
  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then depth-first pre-order over the children.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  const std::vector<Component*>& components() const { return components_; }

  // Grows whenever what lies below the object changes: a component added or removed, a child
  // added, removed or destroyed, an object of the subtree switched on or off. A look-up over
  // the subtree remembered with this number stays right while the number stays the same.
  std::uint32_t hierarchyVersion() const { return hierarchyVersion_; }

  // Calls the handlers registered under `name` on every component (a missing one is no error).
  void SendMessage(std::string_view name, const std::any& arg = {});

 private:
  friend class World;
  friend class Transform;
  friend struct detail::Copier;
  explicit GameObject(std::string name);
  void AttachComponent(Component* component);
  void DetachComponent(Component* component);
  // Puts `fresh` in the place of the transform, with its parent and children, and its pose when
  // asked.
  void ReplaceTransform(Transform* fresh, bool keepPose);
  // The lookup cache of GetComponent<T>: the key of T, the first live match and its cast.
  struct CachedLookup {
    const void* type;
    Component* component;
    void* cast;
  };
  template <class T>
  std::pair<Component*, T*> FindComponent() const;
  template <class T>
  static constexpr char kLookupKey = 0;
  // Counts a change below this object in it and in every parent.
  void TouchHierarchy();

  World* world_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;  // owned; the transform is the first
  mutable std::vector<CachedLookup> lookups_;  // cleared whenever components come or go
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneHandle_ = 0;
  // Its slot in the world's list of objects.
  int worldIndex_ = -1;
  std::uint32_t hierarchyVersion_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesLoads_ = false;
  bool hiddenFromQueries_ = false;
};

// Component lookups, defined here where GameObject is complete.
template <class T>
std::pair<Component*, T*> GameObject::FindComponent() const {
  for (Component* c : components_)
    if (!c->destroyed_)
      if (T* t = dynamic_cast<T*>(c)) return {c, t};
  return {nullptr, nullptr};
}

// Each type's answer is remembered, so that asking again costs no casts. An answer stays right
// until components are added or removed (which clears the cache); an answer that has since been
// marked destroyed is looked up again.
template <class T>
T* GameObject::GetComponent() const {
  static constexpr size_t kMaxLookups = 16;
  const void* key = &kLookupKey<T>;
  for (CachedLookup& entry : lookups_) {
    if (entry.type != key) continue;
    if (entry.component && entry.component->destroyed_) {
      auto [owner, found] = FindComponent<T>();
      entry.component = owner;
      entry.cast = found;
    }
    return static_cast<T*>(entry.cast);
  }
  auto [owner, found] = FindComponent<T>();
  if (lookups_.size() >= kMaxLookups) lookups_.clear();
  lookups_.push_back({key, owner, found});
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (!c->destroyed_)
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  auto own = GetComponents<T>();
  out.insert(out.end(), own.begin(), own.end());
  for (Transform* child : transform_->children()) {
    auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go;
       go = go->transform_->parent() ? go->transform_->parent()->gameObject() : nullptr) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const GameObject* go = this; go;
       go = go->transform_->parent() ? go->transform_->parent()->gameObject() : nullptr) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    auto own = go->GetComponents<T>();
    out.insert(out.end(), own.begin(), own.end());
  }
  return out;
}

// A GetComponentInChildren answer kept until something below the object changes (see
// GameObject::hierarchyVersion). A copy starts empty.
template <class T>
class ComponentInChildrenCache {
 public:
  ComponentInChildrenCache() = default;
  ComponentInChildrenCache(const ComponentInChildrenCache&) {}
  ComponentInChildrenCache& operator=(const ComponentInChildrenCache&) {
    valid_ = false;
    return *this;
  }

  T* Get(const GameObject* from) const {
    if (!from) return nullptr;
    if (!valid_ || from_ != from || version_ != from->hierarchyVersion()) {
      found_ = from->GetComponentInChildren<T>();
      from_ = from;
      version_ = from->hierarchyVersion();
      valid_ = true;
    }
    return found_;
  }

 private:
  mutable const GameObject* from_ = nullptr;
  mutable T* found_ = nullptr;
  mutable std::uint32_t version_ = 0;
  mutable bool valid_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (T* already = dynamic_cast<T*>(transform_)) return already;
    T* fresh = nullptr;
    {
      WorldScope scope(*world_);  // the transform belongs to this object's world
      fresh = new T(std::forward<A>(args)...);
    }
    ReplaceTransform(fresh, true);
    return fresh;
  } else {
    // A type that needs companions on its object declares `static void RequireComponents(GameObject&)`,
    // which adds the missing ones before the component itself is added.
    if constexpr (requires { T::RequireComponents(*this); }) T::RequireComponents(*this);
    T* component = nullptr;
    {
      WorldScope scope(*world_);  // the component belongs to this object's world
      component = new T(std::forward<A>(args)...);
    }
    if constexpr (std::is_copy_constructible_v<T>) {
      static_cast<Component*>(component)->cloner_ = [](const Component& c) -> Component* {
        return new T(static_cast<const T&>(c));
      };
    }
    AttachComponent(component);
    return component;
  }
}

}  // namespace engine
