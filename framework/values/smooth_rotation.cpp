/*
 * Damps Euler angles by way of quaternions, carrying the angular velocity between steps and
 * reading the angles back from the result.
 */
#include "framework/values/smooth_rotation.h"

#include "framework/math/math_addons.h"

namespace wx {

using engine::Quaternion;
using engine::Vector3;

Vector3 SmoothRotation::SmoothDampTo(Vector3 currentValue, Vector3 targetValue, float smoothTime, float deltaTime) {
  return MathAddons::SmoothDampQuaternion(Quaternion::Euler(currentValue), Quaternion::Euler(targetValue),
                                          localAngularVelocity, smoothTime, maxSpeed, deltaTime)
      .eulerAngles();
}

float SmoothRotation::DistanceToTargetValue(Vector3 targetValue) {
  // Value() fills in the default first, so an unread rotation is measured from there.
  return detail::AngleFromAbsCosine(Quaternion::Dot(Quaternion::Euler(Value()), Quaternion::Euler(targetValue)));
}

}  // namespace wx
