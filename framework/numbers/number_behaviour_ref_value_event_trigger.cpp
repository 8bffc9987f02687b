/*
 * Finds crossings by comparing the value after a change with the one before it, which is rebuilt
 * from the step instead of being stored.
 */
#include "framework/numbers/number_behaviour_ref_value_event_trigger.h"

namespace wx {

void NumberBehaviourRefValueEventTrigger::HandleValueChanged(NumberBehaviour* number, float amount) {
  auto scope = guard_.Enter(this, "HandleValueChanged");
  if (!scope) return;
  const float value = number->ValueAsFloat();
  // With reference 10, a step of 3 to 10 gives previous 7 and raises onAboveOrEqual and onEqual; a
  // further step of 2 to 12 raises only onAbove.
  const float previous = value - amount;
  if (value >= reference && previous < reference) onAboveOrEqual.Invoke();
  if (value < reference && previous >= reference) onBelow.Invoke();
  if (value > reference && previous <= reference) onAbove.Invoke();
  if (value == reference) onEqual.Invoke();
}

void NumberBehaviourRefValueEventTrigger::OnEnable() {
  if (!numberBehaviour) return;
  // Reports where the value stands, not a crossing, so either onAboveOrEqual or onBelow is raised.
  if (invokeOnStart) {
    const float value = numberBehaviour->ValueAsFloat();
    if (value >= reference)
      onAboveOrEqual.Invoke();
    else
      onBelow.Invoke();
    if (value > reference) onAbove.Invoke();
    if (value == reference) onEqual.Invoke();
  }
  ListenWhileEnabled(numberBehaviour->ValueAsFloatChanged, this,
                     &NumberBehaviourRefValueEventTrigger::HandleValueChanged);
}

void NumberBehaviourRefValueEventTrigger::Reset() {
  if (!numberBehaviour) numberBehaviour = GetComponentInParent<NumberBehaviour>(true);
}

}  // namespace wx
