#pragma once
// Global single instances: a component type T (deriving from one of these bases with itself as
// T) has one registered instance per world, reached through T::Instance(). A newcomer loses its
// component with a warning; a root instance survives scene loads.
#include <string>
#include <type_traits>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

namespace singleton_detail {

// "Name (Type)", with a component's name being its object's name.
inline std::string ObjectText(const engine::Object& object) { return object.name() + " (" + object.TypeName() + ")"; }

// The registration that both global bases share.
template <class T>
class GlobalSingletonCore : public engine::Behaviour {
 public:
  // Registers this component, or destroys it when another instance is registered. Subclasses
  // that override it call it first.
  void Awake() override {
    static_assert(std::is_base_of_v<GlobalSingletonCore, T>, "a service derives from the base of itself");
    engine::Ref<T>& registered = *instance_;
    if (registered && registered.get() != this) {
      engine::Destroy(this);
      engine::Log::WarningFormat(this, "Only one instance is allowed for {0}! Keep {1} (current), destroy {2} (new).",
                                 engine::detail::ShortTypeName(typeid(T)), ObjectText(*registered), ObjectText(*this));
      return;
    }
    registered = static_cast<T*>(this);
    // A nested instance goes with its parent's scene.
    if (!transform()->parent()) world().DontDestroyOnLoad(gameObject());
  }

 protected:
  GlobalSingletonCore() = default;
  static engine::Ref<T>& Registered() { return *instance_; }

 private:
  static inline engine::PerWorld<engine::Ref<T>> instance_;
};

}  // namespace singleton_detail

// Instance() creates the instance on demand: a new root object named like T.
template <class T>
class GlobalSingletonBehaviour : public singleton_detail::GlobalSingletonCore<T> {
 public:
  // None only while the application is quitting (nothing is brought back to life then).
  static T* Instance() {
    engine::Ref<T>& registered = GlobalSingletonBehaviour::Registered();
    if (!registered && !engine::World::Current().isQuitting()) {
      auto* object = engine::GameObject::Create(engine::detail::ShortTypeName(typeid(T)));
      registered = object->template AddComponent<T>();
    }
    return registered.get();
  }

 protected:
  GlobalSingletonBehaviour() = default;
};

}  // namespace wx
