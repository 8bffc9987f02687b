#pragma once
// The typed state machine: states are classes, the owner keeps its current state itself, and one
// instance of each state class serves every owner of type T (per world), so a state keeps no data
// of its own and is handed the owner in every call.
//
//   class Guard : public engine::Behaviour, public ITypedFsmClient<Guard> { ... };
//   class Patrol : public TypedFsmState<Guard> { ... };
//   TypedFsm<Guard>::GotoState<Patrol>(guard);
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/world.h"

namespace wx {

template <class T>
class TypedFsmState {
 public:
  virtual ~TypedFsmState() = default;
  // The owner enters this state; previousState may be none.
  virtual void BeginStateOf(T& owner, TypedFsmState<T>* previousState) = 0;
  // The owner leaves this state for newState.
  virtual void EndStateOf(T& owner, TypedFsmState<T>* newState) = 0;
  // The state's work for one tick, whenever the owner calls it.
  virtual void ExecuteStateLogicOf(T& owner) = 0;
};

template <class T>
class ITypedFsmClient {
 public:
  virtual ~ITypedFsmClient() = default;
  virtual TypedFsmState<T>* CurrentState() const = 0;
  virtual void SetCurrentState(TypedFsmState<T>* state) = 0;
};

template <class T>
class TypedFsm {
 public:
  TypedFsm() = delete;

  // Ends the owner's current state (if any), then begins the shared U. Going to the class of the
  // current state ends and begins that state again.
  template <class U>
  static void GotoState(T& owner) {
    static_assert(std::is_base_of_v<TypedFsmState<T>, U>, "a state of T");
    static_assert(std::is_default_constructible_v<U>, "shared states are made without arguments");
    static_assert(std::is_base_of_v<ITypedFsmClient<T>, T>, "the owner keeps its current state");
    TypedFsmState<T>* next = Instance<U>();
    ITypedFsmClient<T>& client = owner;
    TypedFsmState<T>* previous = client.CurrentState();
    if (previous) previous->EndStateOf(owner, next);
    client.SetCurrentState(next);
    next->BeginStateOf(owner, previous);
  }

  // The shared instance of U, made on first use and kept for the rest of the world's run.
  template <class U>
  static U* Instance() {
    auto& slot = (*stateInstances)[std::type_index(typeid(U))];
    if (!slot) slot = std::make_unique<U>();
    return static_cast<U*>(slot.get());
  }

 private:
  using Instances = std::map<std::type_index, std::unique_ptr<TypedFsmState<T>>>;
  static inline engine::PerWorld<Instances> stateInstances;
};

}  // namespace wx
