/*
 * Gives the base class its float step, which carries the velocity from call to call in
 * valueChangeVelocity, and the distance it compares with snapThreshold.
 */
#include "framework/values/smooth_float.h"

#include <cmath>

namespace wx {

using engine::Mathf;

SmoothFloat::SmoothFloat(float followSmoothTime, float inertiaSmoothTime, float defaultValue, float maxSpeed,
                         float snapThreshold, ValueType valueType_)
    : SmoothValue(followSmoothTime, inertiaSmoothTime, defaultValue, maxSpeed, snapThreshold), valueType(valueType_) {}

float SmoothFloat::SmoothDampTo(float currentValue, float targetValue, float smoothTime, float deltaTime) {
  if (!(smoothTime > 0.0f)) {
    valueChangeVelocity = 0.0f;
    return targetValue;
  }
  switch (valueType) {
    case ValueType::Number:
      break;
    case ValueType::AngleInDegrees:
      // Moves the target to the equivalent angle nearest the current one: from 350 to 10 the
      // shorter turn is +20, so the damping heads for 370.
      targetValue = currentValue + detail::ShorterSignedAngleDegrees(currentValue, targetValue);
      break;
    default:
      return targetValue;
  }
  return Mathf::SmoothDamp(currentValue, targetValue, valueChangeVelocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothFloat::DistanceToTargetValue(float targetValue) { return std::fabs(Value() - targetValue); }

}  // namespace wx
