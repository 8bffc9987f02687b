#pragma once
// Raises a number's changes as whole numbers: the value and the step, rounded half to even.
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"
#include "framework/typed_events.h"

namespace wx {

class NumberBehaviourIntEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<NumberBehaviour> numberBehaviour;
  // Raise onChange on every enable too.
  bool invokeOnStart = true;
  // The value.
  IntEvent onChange;
  // The step, signed.
  IntEvent onChangeBy;
  // The size of a step up or down.
  IntEvent onIncrease;
  IntEvent onDecrease;

  void OnEnable() override;

  // Authoring reset: a missing number becomes the one on the own object, else the nearest above.
  void Reset();

 private:
  void HandleValueChanged(NumberBehaviour* number, float amount);

  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
