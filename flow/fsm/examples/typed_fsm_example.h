#pragma once
// A demonstration of TypedFsm<T>: the owner rests (grey) and attacks (red, turning about the
// world's up axis) in turn, each for a random while. Its states are shared by every example in
// the world and keep nothing of their own.
#include "engine/component.h"
#include "engine/routine.h"
#include "flow/fsm/typed_fsm.h"
#include "framework/values/random_range.h"

namespace wx {

class TypedFsmExample : public engine::Behaviour, public ITypedFsmClient<TypedFsmExample> {
 public:
  class IdleState : public TypedFsmState<TypedFsmExample> {
   public:
    void BeginStateOf(TypedFsmExample& owner, TypedFsmState* previousState) override;
    void EndStateOf(TypedFsmExample& owner, TypedFsmState* newState) override;
    void ExecuteStateLogicOf(TypedFsmExample& owner) override;
  };
  class AttackState : public TypedFsmState<TypedFsmExample> {
   public:
    void BeginStateOf(TypedFsmExample& owner, TypedFsmState* previousState) override;
    void EndStateOf(TypedFsmExample& owner, TypedFsmState* newState) override;
    // Turns the owner by `speed` degrees per second.
    void ExecuteStateLogicOf(TypedFsmExample& owner) override;
  };

  // Degrees per second while attacking.
  float speed = 3;
  // Seconds of each rest and of each attack.
  RandomRangeFloat idleTimeRange{0, 0};
  RandomRangeFloat attackTimeRange{0, 0};

  TypedFsmExample() = default;
  // A copy starts without a state.
  TypedFsmExample(const TypedFsmExample& other)
      : Behaviour(other),
        ITypedFsmClient(other),
        speed(other.speed),
        idleTimeRange(other.idleTimeRange),
        attackTimeRange(other.attackTimeRange) {}

  TypedFsmState<TypedFsmExample>* CurrentState() const override { return currentState_; }
  void SetCurrentState(TypedFsmState<TypedFsmExample>* state) override { currentState_ = state; }

  // Rests first.
  void Start() override;
  // The current state's work.
  void Update() override;

 private:
  void Tint(float red, float green, float blue);
  engine::Routine DelayAndGotoAttackState();
  engine::Routine DelayAndGotoIdleState();

  // A shared state, kept for the rest of the world's run.
  TypedFsmState<TypedFsmExample>* currentState_ = nullptr;
};

}  // namespace wx
