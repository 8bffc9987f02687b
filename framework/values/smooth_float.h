#pragma once
// A smoothed number, or an angle in degrees that turns the shorter way round.
#include "engine/enum_names.h"
#include "framework/values/smooth_value.h"

namespace wx {

class SmoothFloat final : public SmoothValue<float> {
 public:
  enum class ValueType { Number = 0, AngleInDegrees = 1 };
  ENGINE_ENUM_NAMES(ValueType, "SmoothFloat.ValueType", Number, AngleInDegrees)

  // An angle is not wrapped: heading from 350 to 10 it moves on towards 370.
  ValueType valueType = ValueType::Number;
  float valueChangeVelocity = 0.0f;

  SmoothFloat() = default;
  SmoothFloat(float followSmoothTime, float inertiaSmoothTime, float defaultValue, float maxSpeed, float snapThreshold,
              ValueType valueType);

  operator float() { return Value(); }  // NOLINT: reads as its value, on purpose

  void OnValueSet() override { valueChangeVelocity = 0.0f; }
  float SmoothDampTo(float currentValue, float targetValue, float smoothTime, float deltaTime) override;
  // The plain difference, unwrapped even for angles.
  float DistanceToTargetValue(float targetValue) override;
  void OnSnapped() override { valueChangeVelocity = 0.0f; }
};

}  // namespace wx
