/*
 * Holds a number that messages or direct calls can set, and announces only when it differs from
 * the stored one.
 */
#include "flow/conditions/switch_condition_float.h"

#include "engine/math/mathf.h"

namespace wx {

SwitchConditionFloat::SwitchConditionFloat() {
  RegisterMessage("SetCurrentValue", &SwitchConditionFloat::SetCurrentValue);
  RegisterMessage("SetCurrentIntValue", &SwitchConditionFloat::SetCurrentIntValue);
}

void SwitchConditionFloat::SetCurrentValue(float value) {
  // Sending 2 twice announces once; the integer setter passes through here too.
  if (value == currentValue) return;
  currentValue = value;
  OnConditionChanged();
}

// For example, 2.5 gives 2 and 3.5 gives 4.
int SwitchConditionFloat::CurrentIntValue() const { return engine::Mathf::RoundToInt(currentValue); }

}  // namespace wx
