/*
 * Checks a number's value against two bounds on demand and uses the number's change event to
 * announce. The handler is added on enable and removed on disable, both times on numberBehaviour
 * as it then stands, so the field has to keep the same number in between.
 */
#include "flow/conditions/switch_condition_number_behaviour_range.h"

#include "engine/format.h"
#include "engine/game_object.h"

namespace wx {

bool SwitchConditionNumberBehaviourRange::HasMetCondition() const {
  if (!numberBehaviour) return false;
  const float value = numberBehaviour->ValueAsFloat();
  // With the defaults 0 and 1, the values 0 and 0.5 hold and 1 does not. If min is not below max,
  // no value holds.
  return min <= value && value < max;
}

std::string SwitchConditionNumberBehaviourRange::ConditionDescription() const {
  if (!numberBehaviour) return {};
  return engine::Format("{0} 大于等于 {1}，小于 {2}", numberBehaviour->name(), min, max);
}

void SwitchConditionNumberBehaviourRange::HandleValueChanged(NumberBehaviour*, float) {
  // The flag is read at each change, so switching it takes effect without enabling the condition
  // again.
  if (switchOnValueChange) OnConditionChanged();
}

void SwitchConditionNumberBehaviourRange::OnEnable() {
  OnConditionChanged();
  if (!numberBehaviour) return;
  numberBehaviour->ValueAsFloatChanged.Remove(this, &SwitchConditionNumberBehaviourRange::HandleValueChanged);
  numberBehaviour->ValueAsFloatChanged.Add(this, &SwitchConditionNumberBehaviourRange::HandleValueChanged);
}

void SwitchConditionNumberBehaviourRange::OnDisable() {
  if (numberBehaviour)
    numberBehaviour->ValueAsFloatChanged.Remove(this, &SwitchConditionNumberBehaviourRange::HandleValueChanged);
}

void SwitchConditionNumberBehaviourRange::Reset() {
  if (!numberBehaviour) numberBehaviour = GetComponentInChildren<NumberBehaviour>(true);
}

}  // namespace wx
