#pragma once
// An integer number kept inside its range.
#include <cstdint>

#include "framework/numbers/number_behaviour.h"

namespace wx {

class IntBehaviour : public NumberBehaviour {
 public:
  // Raised after the value changed, after ValueAsFloatChanged, with the same amount (new minus
  // old; saturated to the int range when the difference is larger).
  engine::Event<IntBehaviour*, int> ValueChanged;
  int minValue = 0;
  int maxValue = 0;
  int currentValue = 0;

  int Value() const { return currentValue; }
  // Clamps into the range; writing the stored value does nothing.
  void SetValue(int value);
  using NumberBehaviour::SetValue;
  int MaxValue() const { return maxValue; }
  // Drags the lower bound along when needed and clamps the value into the new range.
  void SetMaxValue(int value);
  int MinValue() const { return minValue; }
  // Drags the upper bound along when needed and clamps the value into the new range.
  void SetMinValue(int value);

  float MaxValueAsFloat() const override { return static_cast<float>(maxValue); }
  // Rounded half to even.
  void SetMaxValueAsFloat(float value) override;
  float MinValueAsFloat() const override { return static_cast<float>(minValue); }
  // Rounded half to even.
  void SetMinValueAsFloat(float value) override;
  float ValueAsFloat() override { return static_cast<float>(currentValue); }
  // Truncated toward zero.
  void SetValueAsFloat(float value) override;

  // A uniform draw from minValue (included) to maxValue (excluded); minValue when they are equal.
  void RandomInRange();
  // Adds with wrap-around inside the range. A range whose maximum lies below its minimum (only
  // possible as authored) has no wrap-around: the sum is written as it is, saturated.
  void LoopAdd(int amount);
  // LoopAdd of the other number's value rounded half to even; a missing number adds 0.
  void LoopAdd(const engine::Ref<NumberBehaviour>& other);
  // 1 when the value is 0 or negative, else 0.
  void NegateAsBool() { SetValue(currentValue <= 0 ? 1 : 0); }

  // The value; 0 for a missing component.
  static int ToInt(const engine::Ref<IntBehaviour>& number) { return Get(number, 0); }
  static int Get(const engine::Ref<IntBehaviour>& number, int fallbackValue);
  static void Set(const engine::Ref<IntBehaviour>& number, int value);
  // Creates the number when the reference is empty (see NumberBehaviour::Set), then sets it.
  static void Set(engine::Ref<IntBehaviour>& number, int value, engine::GameObject* owner) {
    NumberBehaviour::Set<IntBehaviour>(number, static_cast<float>(value), owner);
  }
};

}  // namespace wx
