#pragma once
// A scene-bound single instance: Instance() is the registered T, else the first active T of the
// loaded scenes, else a new "Singleton [T]" object, unless its instance died this very frame in
// this very scene or the application is quitting (so that teardown code does not bring a dead
// service back). A newcomer's whole object is destroyed, silently.
#include <type_traits>

#include "engine/clock.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "framework/singletons/global_singleton_behaviour.h"

namespace wx {

template <class T>
class SingletonBehaviour : public engine::Behaviour {
 public:
  static T* Instance() {
    State& state = *state_;
    if (!state.instance) {
      state.instance = engine::World::Current().FindObjectOfType<T>();
      if (!state.instance && CanSpawnNewInstance()) {
        auto* object =
            engine::GameObject::Create(engine::Format("Singleton [{0}]", engine::detail::ShortTypeName(typeid(T))));
        state.instance = object->template AddComponent<T>();
      }
    }
    return state.instance.get();
  }

  // Subclasses that override these lifecycle steps call them first.
  void Awake() override {
    static_assert(std::is_base_of_v<SingletonBehaviour, T>, "a service derives from the base of itself");
    State& state = *state_;
    if (!state.instance)
      state.instance = static_cast<T*>(this);
    else if (state.instance.get() != this)
      engine::Destroy(gameObject());
  }
  void OnDestroy() override {
    State& state = *state_;
    if (state.instance.get() != this) return;
    state.lastInstanceDestroyScene = world().scenes().GetActiveScene();
    state.lastInstanceDestroyTimeFrame = world().time().frameCount();
    state.instance = nullptr;
  }
  void OnApplicationQuit() override {
    State& state = *state_;
    state.isApplicationQuiting = true;
    if (state.instance.get() == this) state.instance = nullptr;
  }

 protected:
  SingletonBehaviour() = default;

 private:
  struct State {
    engine::Ref<T> instance;
    int lastInstanceDestroyTimeFrame = -1;
    engine::Scene lastInstanceDestroyScene;
    bool isApplicationQuiting = false;
  };

  static bool CanSpawnNewInstance() {
    const State& state = *state_;
    engine::World& world = engine::World::Current();
    // The world's own flag too: the quit step reaches only active and enabled instances.
    if (state.isApplicationQuiting || world.isQuitting()) return false;
    if (world.time().frameCount() != state.lastInstanceDestroyTimeFrame) return true;
    return !(world.scenes().GetActiveScene() == state.lastInstanceDestroyScene);
  }

  static inline engine::PerWorld<State> state_;
};

}  // namespace wx
