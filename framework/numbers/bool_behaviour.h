#pragma once
// A flag as a number: 1 when set, 0 when not, with the fixed range 0..1.
#include "framework/numbers/number_behaviour.h"

namespace wx {

class BoolBehaviour : public NumberBehaviour {
 public:
  // Raised after the flag changed, after ValueAsFloatChanged (+1 when set, -1 when cleared).
  engine::Event<BoolBehaviour*> ValueChanged;
  bool currentValue = false;

  bool Value() const { return currentValue; }
  void SetValue(bool value);
  using NumberBehaviour::SetValue;

  float MaxValueAsFloat() const override { return 1; }
  float ValueAsFloat() override { return currentValue ? 1.f : 0.f; }
  // Only 1 and above count as set (NaN does not).
  void SetValueAsFloat(float value) override { SetValue(value >= 1); }

  void Negate() { SetValue(!currentValue); }

  // The flag; false for a missing component.
  static bool ToBool(const engine::Ref<BoolBehaviour>& flag) { return Get(flag, false); }
  static bool Get(const engine::Ref<BoolBehaviour>& flag, bool fallbackValue);
  static void Set(const engine::Ref<BoolBehaviour>& flag, bool value);
  // Creates the flag when the reference is empty (see NumberBehaviour::Set), then sets it.
  static void Set(engine::Ref<BoolBehaviour>& flag, bool value, engine::GameObject* owner) {
    NumberBehaviour::Set<BoolBehaviour>(flag, value ? 1.f : 0.f, owner);
  }
};

}  // namespace wx
