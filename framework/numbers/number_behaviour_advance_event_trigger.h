#pragma once
// Raises the size of every step of a number: onIncrease when it went up, onDecrease (with a
// positive size) when it went down.
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"
#include "framework/typed_events.h"

namespace wx {

class NumberBehaviourAdvanceEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<NumberBehaviour> numberBehaviour;
  FloatEvent onIncrease;
  FloatEvent onDecrease;

  void OnEnable() override;

  // Authoring reset: a missing number becomes the one on the own object, else the nearest above.
  void Reset();

 private:
  void HandleValueChanged(NumberBehaviour* number, float amount);

  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
