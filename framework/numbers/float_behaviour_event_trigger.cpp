/*
 * Relays a float number's announced changes and its smoothed progress to bound events. Enabling
 * syncs the last value and the progress and starts listening; from there changes arrive through
 * the handler, while Update polls the progress each frame. The guard can turn a nested call away
 * when a bound event changes the number again.
 */
#include "framework/numbers/float_behaviour_event_trigger.h"

namespace wx {

void FloatBehaviourEventTrigger::HandleValueChanged(NumberBehaviour* number, float amount) {
  auto scope = guard_.Enter(this, "HandleValueChanged");
  if (!scope) return;
  const float value = number->ValueAsFloat();
  onChange.Invoke(value);
  if (amount > 0) onIncrease.Invoke(amount);
  if (amount < 0) onDecrease.Invoke(amount);
  if (number->ValueReachedMax()) onMaxReached.Invoke();
  if (number->ValueReachedMin()) onMinReached.Invoke();
  // With a target of 5, a step from 3 to 5 comes up to it and one from 5 to 4 falls below; 5 to 7
  // raises neither.
  if (value >= targetValue && targetValue > lastValue) onAboveOrEqualTarget.Invoke();
  if (value < targetValue && targetValue <= lastValue) onBelowTarget.Invoke();
  lastValue = value;
}

void FloatBehaviourEventTrigger::OnEnable() {
  if (!floatBehaviour) return;
  if (invokeEventOnStart) HandleValueChanged(floatBehaviour.get(), 0);
  lastValue = floatBehaviour->Value();
  ListenWhileEnabled(floatBehaviour->ValueAsFloatChanged, this, &FloatBehaviourEventTrigger::HandleValueChanged);
  smoothProgress.SetValue(floatBehaviour->Progress());
  if (floatBehaviour->Value() >= targetValue)
    onAboveOrEqualTarget.Invoke();
  else
    onBelowTarget.Invoke();
}

void FloatBehaviourEventTrigger::Update() {
  if (!floatBehaviour) return;
  if (detail::FollowProgress(smoothProgress, floatBehaviour->Progress(), ignoreTimeScale))
    onProgressChange.Invoke(smoothProgress.Value());
}

void FloatBehaviourEventTrigger::Reset() {
  if (!floatBehaviour) floatBehaviour = GetComponent<FloatBehaviour>();
}

}  // namespace wx
