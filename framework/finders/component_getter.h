#pragma once
// Cached component lookups that a class holds as fields: they look up only while nothing usable
// (alive) is cached. RequiredComponentGetter adds the component when it is missing.
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

template <class T>
class ComponentGetter {
 public:
  // The T on the target's own object.
  T* GetComponent(const engine::Component* target) {
    return Lookup(target, [](const engine::GameObject& go) { return go.GetComponent<T>(); });
  }
  T* GetComponentInChildren(const engine::Component* target) { return GetComponentInChildren(target, false); }
  // The first T on the target's object or below it.
  T* GetComponentInChildren(const engine::Component* target, bool includeInactive) {
    return Lookup(target, [&](const engine::GameObject& go) { return go.GetComponentInChildren<T>(includeInactive); });
  }
  // The first T on the target's object or above it.
  T* GetComponentInParent(const engine::Component* target) {
    return Lookup(target, [](const engine::GameObject& go) { return go.GetComponentInParent<T>(); });
  }
  void Refresh() { component_ = nullptr; }

 private:
  template <class Find>
  T* Lookup(const engine::Component* target, Find find) {
    if (!component_ && target) component_ = find(*target->gameObject());
    return component_.get();
  }
  engine::Ref<T> component_;
};

// The list is filled once, by the first call, and returned unchanged until Refresh.
template <class T>
class ComponentsGetter {
 public:
  using List = std::vector<engine::Ref<T>>;

  // The T components of the transform's object.
  const List& GetComponents(const engine::Transform* transform) {
    return Fill(transform, [](const engine::GameObject& go) { return go.GetComponents<T>(); });
  }
  const List& GetComponentsInChildren(const engine::Transform* transform) {
    return GetComponentsInChildren(transform, false);
  }
  // The T components of the object and of every object below it.
  const List& GetComponentsInChildren(const engine::Transform* transform, bool includeInactive) {
    return Fill(transform,
                [&](const engine::GameObject& go) { return go.GetComponentsInChildren<T>(includeInactive); });
  }
  void Refresh() { components_.reset(); }

 private:
  template <class Find>
  const List& Fill(const engine::Transform* transform, Find find) {
    if (!components_) {
      components_.emplace();
      if (transform)
        for (T* found : find(*transform->gameObject())) components_->emplace_back(found);
    }
    return *components_;
  }
  std::optional<List> components_;
};

template <class T>
class RequiredComponentGetter {
 public:
  // The T of the scene object; when it has none, a new U is added (once: while it lives, the same
  // component is returned; once it is destroyed, the object is looked at again).
  template <class U = T>
  T* GetComponent(engine::GameObject* sceneObject) {
    static_assert(std::is_base_of_v<T, U>, "the added component must be a T");
    if (component_ || !sceneObject) return component_.get();
    component_ = sceneObject->GetComponent<T>();
    if (!component_) component_ = sceneObject->AddComponent<U>();
    return component_.get();
  }
  // The same on the component's scene object; none when the component is none.
  T* GetComponent(const engine::Component* component) {
    return GetComponent<T>(component ? component->gameObject() : nullptr);
  }

 private:
  engine::Ref<T> component_;
};

}  // namespace wx
