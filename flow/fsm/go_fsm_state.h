#pragma once
// A state of a GoFsmController: a component whose scene object is shown (active) while the state
// is current and hidden otherwise. Its id is the component's instance id.
#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "flow/fsm/fsm.h"

namespace wx {

class GoFsmController;

class GoFsmState : public engine::Behaviour, public IFsmState<GoFsmController, int> {
 public:
  using BasicEventHandler = std::function<void(GoFsmState* state)>;
  using BasicEvent = engine::Event<GoFsmState*>;

  // The state has begun (after its object was shown) and ended (before it is hidden).
  BasicEvent Began;
  BasicEvent Ended;

  GoFsmState();
  // A copy belongs to whichever controller finds it.
  GoFsmState(const GoFsmState& other) : Behaviour(other), IFsmState(other) {}

  int StateId() const final { return GetInstanceID(); }
  // The stored controller; without one, the first controller on this object or above it, which is
  // then stored.
  GoFsmController* Owner() const final;
  void SetOwner(GoFsmController* owner) final;

  // Once, by the controller's initialisation, before the states are added: hides the object.
  virtual void Initialize();
  // Shows the object, then raises Began.
  void BeginState(int previousState) override;
  // Raises Ended, then hides the object.
  void EndState(int newState) override;

  // Whether the owner's machine is in this state (initialising the owner when needed).
  bool IsCurrent() const;
  // Asks the owner to go to this state; scenes bind it to buttons.
  void Goto();

 protected:
  void OnBegan();
  void OnEnded();

 private:
  mutable engine::Ref<GoFsmController> owner_;
};

}  // namespace wx
