/*
 * Implements an integer number whose writes, whether direct, through float, random or looping, all
 * end in one clamping setter. That setter stores the value before it announces the change, first
 * to float listeners and then to int ones. Moving a bound writes the current value again, so
 * listeners hear of it only if the clamp changed it.
 */
#include "framework/numbers/int_behaviour.h"

#include <algorithm>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/numbers/range_rules.h"

namespace wx {

namespace {

int SaturateToInt(std::int64_t value) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, kMin, kMax));
}

}  // namespace

void IntBehaviour::SetValue(int value) {
  value = detail::ClampIntoRange(value, minValue, maxValue);
  if (value == currentValue) return;
  // The difference of two ints may not fit in one.
  const std::int64_t amount = std::int64_t{value} - currentValue;
  currentValue = value;
  OnValueAsFloatChanged(static_cast<float>(amount));
  // From -2000000000 to 2000000000 the difference is 4000000000, which goes out here as
  // 2147483647.
  ValueChanged.Invoke(this, SaturateToInt(amount));
}

void IntBehaviour::SetMaxValue(int value) {
  if (detail::MoveMaxBound(minValue, maxValue, value)) SetValue(currentValue);
}

void IntBehaviour::SetMinValue(int value) {
  if (detail::MoveMinBound(minValue, maxValue, value)) SetValue(currentValue);
}

void IntBehaviour::SetMaxValueAsFloat(float value) { SetMaxValue(engine::Mathf::RoundToInt(value)); }
void IntBehaviour::SetMinValueAsFloat(float value) { SetMinValue(engine::Mathf::RoundToInt(value)); }
void IntBehaviour::SetValueAsFloat(float value) { SetValue(engine::Mathf::ToIntSaturating(value)); }

void IntBehaviour::RandomInRange() { SetValue(engine::World::Current().random().Range(minValue, maxValue)); }

void IntBehaviour::LoopAdd(int amount) {
  // In 64 bits neither the sum nor the range size can overflow.
  const std::int64_t sum = std::int64_t{currentValue} + amount;
  const std::int64_t range = std::int64_t{maxValue} - minValue + 1;
  // A maximum one below the minimum gives 0, which % cannot divide by.
  if (range <= 0) {
    SetValue(SaturateToInt(sum));
    return;
  }
  // The remainder keeps the sign of the dividend, so a negative one is shifted up once. In 0 to 9,
  // 8 plus 5 gives offset 3; 2 minus 5 gives -3, then 7.
  std::int64_t offset = (sum - minValue) % range;
  if (offset < 0) offset += range;
  SetValue(static_cast<int>(minValue + offset));
}

void IntBehaviour::LoopAdd(const engine::Ref<NumberBehaviour>& other) {
  LoopAdd(other ? engine::Mathf::RoundToInt(other->ValueAsFloat()) : 0);
}

int IntBehaviour::Get(const engine::Ref<IntBehaviour>& number, int fallbackValue) {
  return number ? number->Value() : fallbackValue;
}

void IntBehaviour::Set(const engine::Ref<IntBehaviour>& number, int value) {
  if (number) number->SetValue(value);
}

}  // namespace wx
