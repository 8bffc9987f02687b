/*
 * Damps a 3-vector with one velocity vector shared by its axes.
 */
#include "framework/values/smooth_vector3.h"

namespace wx {

using engine::Vector3;

void SmoothVector3::SetComponent(float Vector3::*component, float v) {
  // Reading through Value() fills in the default first, so the other two components are right even
  // before any earlier read.
  Vector3 replaced = Value();
  replaced.*component = v;
  SetValue(replaced);
}

Vector3 SmoothVector3::SmoothDampTo(Vector3 currentValue, Vector3 targetValue, float smoothTime, float deltaTime) {
  return Vector3::SmoothDamp(currentValue, targetValue, valueChangeVelocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothVector3::DistanceToTargetValue(Vector3 targetValue) { return Vector3::Distance(Value(), targetValue); }

}  // namespace wx
