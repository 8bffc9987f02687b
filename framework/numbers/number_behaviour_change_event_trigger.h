#pragma once
// Raises a number's value at every change, and once when enabled or given another number.
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"
#include "framework/typed_events.h"

namespace wx {

class NumberBehaviourChangeEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<NumberBehaviour> numberBehaviour;
  // Raise onChange on every enable too.
  bool invokeOnStart = true;
  FloatEvent onChange;

  const engine::Ref<NumberBehaviour>& Number() const { return numberBehaviour; }
  // Another number takes the handler over and raises onChange at once, also while the trigger
  // is disabled (the handler is then registered already; an enable does not add it twice).
  void SetNumber(engine::Ref<NumberBehaviour> number);
  // The number on the transform's object; none without one.
  void SetNumberBehaviourByTransform(engine::Transform* transform);
  // onChange with the number's value.
  void InvokeEvent();

  void OnEnable() override;
  void OnDisable() override;

  // Authoring reset: a missing number becomes the one on the own object, else the first below,
  // else the nearest above.
  void Reset();

  NumberBehaviourChangeEventTrigger();

 protected:
  // What a change raises.
  virtual void HandleValueChanged(NumberBehaviour* number, float amount);

 private:
  void OnNumberChanged(NumberBehaviour* number, float amount);
  void Listen();

  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
