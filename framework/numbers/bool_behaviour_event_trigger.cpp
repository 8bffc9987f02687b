/*
 * Forwards a flag's changes to scene events, through a guard that limits how deep handlers setting
 * the flag again can nest.
 */
#include "framework/numbers/bool_behaviour_event_trigger.h"

namespace wx {

void BoolBehaviourEventTrigger::HandleValueChanged(BoolBehaviour* flag) {
  auto scope = guard_.Enter(this, "HandleValueChanged");
  if (!scope) return;
  // Read once, so an onChange handler that flips the flag does not alter which event follows in
  // this call.
  const bool value = flag->Value();
  onChange.Invoke(value);
  if (value)
    onTrue.Invoke();
  else
    onFalse.Invoke();
}

// A missing flag leaves the trigger idle.
void BoolBehaviourEventTrigger::OnEnable() {
  if (!boolBehaviour) return;
  // Invoked before listening starts, so a handler changing the flag here does not call this
  // trigger again.
  if (invokeEventOnStart) HandleValueChanged(boolBehaviour.get());
  ListenWhileEnabled(boolBehaviour->ValueChanged, this, &BoolBehaviourEventTrigger::HandleValueChanged);
}

void BoolBehaviourEventTrigger::Reset() {
  if (!boolBehaviour) boolBehaviour = GetComponent<BoolBehaviour>();
}

}  // namespace wx
