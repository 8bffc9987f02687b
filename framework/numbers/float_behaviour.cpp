/*
 * Holds a float within its bounds and announces each real change with its signed amount.
 */
#include "framework/numbers/float_behaviour.h"

#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/numbers/range_rules.h"

namespace wx {

void FloatBehaviour::SetValue(float value) {
  value = detail::ClampIntoRange(value, minValue, maxValue);
  // Compared after clamping, so asking for 12 while already at a maximum of 10 raises nothing.
  if (value == currentValue) return;
  const float amount = value - currentValue;
  currentValue = value;
  OnValueAsFloatChanged(amount);
}

void FloatBehaviour::SetMaxValue(float value) {
  // Going through SetValue pulls the current value into the new range and announces it: 8 under a
  // maximum lowered to 5 becomes 5, with amount -3.
  if (detail::MoveMaxBound(minValue, maxValue, value)) SetValue(currentValue);
}

void FloatBehaviour::SetMinValue(float value) {
  if (detail::MoveMinBound(minValue, maxValue, value)) SetValue(currentValue);
}

int FloatBehaviour::ValueAsInt() const { return engine::Mathf::RoundToInt(currentValue); }

void FloatBehaviour::RandomInRange() { SetValue(engine::World::Current().random().Range(minValue, maxValue)); }

}  // namespace wx
