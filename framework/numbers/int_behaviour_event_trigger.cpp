/*
 * Feeds bound events from an integer's int change event, plus a progress value smoothed each frame
 * in Update. On enable the handler can be run directly with amount 0, which bypasses the number's
 * own event and so its other listeners. The stored last value has to be current before listening
 * starts, since target crossings are judged against it.
 */
#include "framework/numbers/int_behaviour_event_trigger.h"

namespace wx {

void IntBehaviourEventTrigger::HandleValueChanged(IntBehaviour* number, int amount) {
  auto scope = guard_.Enter(this, "HandleValueChanged");
  if (!scope) return;
  const int value = number->Value();
  valueChange.Invoke(value);
  if (amount <= 0)
    valueDecrease.Invoke(amount);
  else
    valueIncrease.Invoke(amount);
  // Compared as ints, because a float cannot tell 16777217 from 16777216.
  if (value >= number->MaxValue()) onMaxReached.Invoke();
  if (value <= number->MinValue()) onMinReached.Invoke();
  if (value >= targetValue && lastValue < targetValue) onAboveOrEqualTarget.Invoke();
  if (value < targetValue && lastValue >= targetValue) onBelowTarget.Invoke();
  lastValue = value;
}

void IntBehaviourEventTrigger::OnEnable() {
  if (!intBehaviour) return;
  if (invokeEventOnStart) {
    HandleValueChanged(intBehaviour.get(), 0);
    if (intBehaviour->Value() < targetValue)
      onBelowTarget.Invoke();
    else
      onAboveOrEqualTarget.Invoke();
  }
  lastValue = intBehaviour->Value();
  smoothProgress.SetValue(intBehaviour->Progress());
  ListenWhileEnabled(intBehaviour->ValueChanged, this, &IntBehaviourEventTrigger::HandleValueChanged);
}

void IntBehaviourEventTrigger::Update() {
  if (!intBehaviour) return;
  if (detail::FollowProgress(smoothProgress, intBehaviour->Progress(), ignoreTimeScale))
    progressChange.Invoke(smoothProgress.Value());
}

void IntBehaviourEventTrigger::Reset() {
  if (!intBehaviour) intBehaviour = GetComponent<IntBehaviour>();
}

}  // namespace wx
