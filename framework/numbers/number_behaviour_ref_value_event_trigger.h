#pragma once
// Tells when a number crosses a reference value: comes up to it, falls below it, rises above
// it, or lands on it.
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"

namespace wx {

class NumberBehaviourRefValueEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<NumberBehaviour> numberBehaviour;
  // Raise the events that describe the value on every enable too.
  bool invokeOnStart = true;
  float reference = 0;
  engine::SceneEvent<void> onAboveOrEqual;
  engine::SceneEvent<void> onBelow;
  engine::SceneEvent<void> onAbove;
  // On every change that ends on the reference.
  engine::SceneEvent<void> onEqual;

  float Reference() const { return reference; }
  // Raises nothing by itself.
  void SetReference(float value) { reference = value; }

  void OnEnable() override;

  // Authoring reset: a missing number becomes the one on the own object, else the nearest above.
  void Reset();

 private:
  void HandleValueChanged(NumberBehaviour* number, float amount);

  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
