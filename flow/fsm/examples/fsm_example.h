#pragma once
// A demonstration of Fsm<T,U> with component states keyed by an enumeration: the owner's renderer
// takes the colour of each state; a click on the idle object starts an attack, which turns the
// object and returns to idle after a few seconds; the space key makes the current state jump.
// Each state labels the owner on the screen while it is current.
//
// The owner needs a renderer, both states on its object (disabled, since the machine enables the
// current one) and, for the click, a raycast target there that the event system's pointers hit.
#include <memory>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/event_handlers.h"
#include "flow/fsm/fsm.h"
#include "framework/values/random_range.h"

namespace wx {

class FsmExampleState;

class FsmExample : public engine::Behaviour {
 public:
  enum class StateTypes { Invalid = 0, Idle = 1, Attack = 2 };
  ENGINE_ENUM_NAMES(StateTypes, "FsmExample.StateTypes", Invalid, Idle, Attack)
  using Machine = Fsm<FsmExample, StateTypes>;

  FsmExample() = default;
  // A copy makes its own machine when it starts.
  FsmExample(const FsmExample& other) : Behaviour(other) {}

  // None before the start.
  Machine* StateMachine() const { return fsm_.get(); }
  FsmExampleState* CurrentState() const;

  // Registers the idle and the attack state of this object, then goes to Idle.
  void Start() override;
  // Space: the current state jumps.
  void Update() override;

 private:
  std::unique_ptr<Machine> fsm_;
};

class FsmExampleState : public engine::Behaviour, public IFsmState<FsmExample, FsmExample::StateTypes> {
 public:
  engine::Color tintColor{0, 1, 0, 1};

  FsmExample* Owner() const final { return owner_.get(); }
  void SetOwner(FsmExample* owner) final { owner_ = owner; }

  virtual void Jump() = 0;
  // Tints the owner's renderer, then enables this state.
  void BeginState(FsmExample::StateTypes previousState) override;
  // Disables this state.
  void EndState(FsmExample::StateTypes newState) override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  FsmExampleState() = default;
  FsmExampleState(const FsmExampleState& other) : Behaviour(other), IFsmState(other), tintColor(other.tintColor) {}

 private:
  // A box of 200 by 100 centred on the owner's place on the screen, naming the state.
  void DrawLabel();

  engine::Ref<FsmExample> owner_;
};

class FsmExampleIdleState : public FsmExampleState, public engine::IPointerDownHandler {
 public:
  FsmExampleIdleState() = default;
  FsmExampleIdleState(const FsmExampleIdleState& other) = default;

  FsmExample::StateTypes StateId() const override { return FsmExample::StateTypes::Idle; }
  // Grows this object by a tenth, evenly on all axes.
  void Jump() override;
  // A press on this object: attack.
  void OnPointerDown(engine::PointerEventData& eventData) override;
};

class FsmExampleAttackState : public FsmExampleState {
 public:
  // Degrees per second about the world's up axis.
  float rotateSpeed = 30;
  // Seconds before going back to idle.
  RandomRangeFloat durationRange{3, 5};

  FsmExampleAttackState() = default;
  FsmExampleAttackState(const FsmExampleAttackState& other) = default;

  FsmExample::StateTypes StateId() const override { return FsmExample::StateTypes::Attack; }
  // Then goes back to idle after a while.
  void BeginState(FsmExample::StateTypes previousState) override;
  // A return to idle that is still pending is called off.
  void EndState(FsmExample::StateTypes newState) override;
  // Moves the owner 0.3 units along its own forward direction.
  void Jump() override;
  void Update() override;

 private:
  engine::Routine DelayAndGotoIdle();
};

}  // namespace wx
