/*
 * Raises the change event, then tests both bounds separately: a single-point range can raise both.
 */
#include "framework/numbers/number_behaviour_event_trigger.h"

namespace wx {

void NumberBehaviourEventTrigger::HandleValueChanged(NumberBehaviour* number, float) {
  InvokeEvent();
  if (number->ValueReachedMax()) onMax.Invoke();
  if (number->ValueReachedMin()) onMin.Invoke();
}

}  // namespace wx
