#include "framework/numbers/number_behaviour_int_event_trigger.h"

#include <climits>

#include "engine/math/mathf.h"

namespace wx {

void NumberBehaviourIntEventTrigger::HandleValueChanged(NumberBehaviour* number, float amount) {
  auto scope = guard_.Enter(this, "HandleValueChanged");
  if (!scope) return;
  const int n = engine::Mathf::RoundToInt(amount);
  if (n > 0) {
    onIncrease.Invoke(n);
    onChangeBy.Invoke(n);
  } else if (n < 0) {
    // The size of the lowest int does not fit in one.
    onDecrease.Invoke(n == INT_MIN ? INT_MAX : -n);
    onChangeBy.Invoke(n);
  }
  onChange.Invoke(engine::Mathf::RoundToInt(number->ValueAsFloat()));
}

// A missing number leaves the trigger idle.
void NumberBehaviourIntEventTrigger::OnEnable() {
  if (!numberBehaviour) return;
  if (invokeOnStart) HandleValueChanged(numberBehaviour.get(), 0);
  ListenWhileEnabled(numberBehaviour->ValueAsFloatChanged, this, &NumberBehaviourIntEventTrigger::HandleValueChanged);
}

void NumberBehaviourIntEventTrigger::Reset() {
  if (!numberBehaviour) numberBehaviour = GetComponentInParent<NumberBehaviour>(true);
}

}  // namespace wx
