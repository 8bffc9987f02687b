#pragma once
// Compares a number that scenes set through bound events.
#include <string>

#include "flow/conditions/switch_condition_float_base.h"

namespace wx {

class SwitchConditionFloat : public SwitchConditionFloatBase {
 public:
  float currentValue = 0;

  SwitchConditionFloat();

  float CurrentValue() const { return currentValue; }
  // A different value is stored and announced, also while the condition is disabled.
  void SetCurrentValue(float value);
  // The value rounded to the nearest integer, halves to even.
  int CurrentIntValue() const;
  void SetCurrentIntValue(int value) { SetCurrentValue(static_cast<float>(value)); }

  float Value() const override { return currentValue; }
  std::string ValueName() const override { return "当前数值"; }
};

}  // namespace wx
