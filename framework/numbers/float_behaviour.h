#pragma once
// A float number kept inside its range.
#include "framework/numbers/number_behaviour.h"

namespace wx {

class FloatBehaviour : public NumberBehaviour {
 public:
  float minValue = 0;
  float maxValue = 1;
  float currentValue = 0;

  float Value() const { return currentValue; }
  // Clamps into the range; writing the stored value does nothing.
  void SetValue(float value);
  using NumberBehaviour::SetValue;
  float MaxValue() const { return maxValue; }
  // Drags the lower bound along when needed and clamps the value into the new range.
  void SetMaxValue(float value);
  float MinValue() const { return minValue; }
  // Drags the upper bound along when needed and clamps the value into the new range.
  void SetMinValue(float value);

  float MaxValueAsFloat() const override { return maxValue; }
  void SetMaxValueAsFloat(float value) override { SetMaxValue(value); }
  float MinValueAsFloat() const override { return minValue; }
  void SetMinValueAsFloat(float value) override { SetMinValue(value); }
  float ValueAsFloat() override { return currentValue; }
  void SetValueAsFloat(float value) override { SetValue(value); }

  // Rounded half to even.
  int ValueAsInt() const;
  void SetValueAsInt(int value) { SetValue(static_cast<float>(value)); }
  // A uniform draw from minValue to maxValue, both included.
  void RandomInRange();

  // Called by authoring tools after a field was edited: clamps the value into the edited range.
  void OnValidate() { SetValue(currentValue); }

  // Creates the number when the reference is empty (see NumberBehaviour::Set), then sets it.
  static void Set(engine::Ref<FloatBehaviour>& number, float value, engine::GameObject* owner) {
    NumberBehaviour::Set<FloatBehaviour>(number, value, owner);
  }
};

}  // namespace wx
