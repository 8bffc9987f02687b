/*
 * Passes on the signed amount carried by a number's change event as a positive size, choosing the
 * bound event by its sign.
 */
#include "framework/numbers/number_behaviour_advance_event_trigger.h"

namespace wx {

void NumberBehaviourAdvanceEventTrigger::HandleValueChanged(NumberBehaviour*, float amount) {
  auto scope = guard_.Enter(this, "HandleValueChanged");
  if (!scope) return;
  // An amount of 0, as a recalculation with an unchanged result announces, raises neither event.
  if (amount > 0) onIncrease.Invoke(amount);
  if (amount < 0) onDecrease.Invoke(-amount);
}

void NumberBehaviourAdvanceEventTrigger::OnEnable() {
  if (!numberBehaviour) return;
  ListenWhileEnabled(numberBehaviour->ValueAsFloatChanged, this,
                     &NumberBehaviourAdvanceEventTrigger::HandleValueChanged);
}

void NumberBehaviourAdvanceEventTrigger::Reset() {
  if (!numberBehaviour) numberBehaviour = GetComponentInParent<NumberBehaviour>(true);
}

}  // namespace wx
