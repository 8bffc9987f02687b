#pragma once
// A smoothed rotation, held as Euler angles in degrees (each read back in [0, 360)) and damped as
// a rotation, so it always turns the shorter way.
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "framework/values/smooth_value.h"

namespace wx {

class SmoothRotation final : public SmoothValue<engine::Vector3> {
 public:
  // Radians per second about the rotation's own axes.
  engine::Vector3 localAngularVelocity = engine::Vector3::zero;

  SmoothRotation() = default;
  SmoothRotation(float followSmoothTime, float inertiaSmoothTime, engine::Vector3 defaultEulerAngles, float maxSpeed,
                 float snapThreshold)
      : SmoothValue(followSmoothTime, inertiaSmoothTime, defaultEulerAngles, maxSpeed, snapThreshold) {}

  engine::Quaternion ValueAsQuaternion() { return engine::Quaternion::Euler(Value()); }
  // Sets the Euler angles of q, which stops the turning.
  void SetValueAsQuaternion(engine::Quaternion q) { SetValue(q.eulerAngles()); }
  engine::Vector3 LocalAngularVelocity() const { return localAngularVelocity; }
  void SetLocalAngularVelocity(engine::Vector3 velocity) { localAngularVelocity = velocity; }

  using SmoothValue::FollowToTargetValue;
  // A follow step towards the Euler angles of the target rotation.
  void FollowToTargetValue(engine::Quaternion targetValue) { FollowToTargetValue(targetValue.eulerAngles()); }
  void FollowToTargetValue(engine::Quaternion targetValue, float deltaTime) {
    FollowToTargetValue(targetValue.eulerAngles(), deltaTime);
  }

  operator engine::Vector3() { return Value(); }                  // NOLINT: reads as its value
  operator engine::Quaternion() { return ValueAsQuaternion(); }   // NOLINT

  void OnValueSet() override { localAngularVelocity = engine::Vector3::zero; }
  engine::Vector3 SmoothDampTo(engine::Vector3 currentValue, engine::Vector3 targetValue, float smoothTime,
                               float deltaTime) override;
  // The angle in degrees between the two rotations; q and -q are the same rotation.
  float DistanceToTargetValue(engine::Vector3 targetValue) override;
  void OnSnapped() override { localAngularVelocity = engine::Vector3::zero; }
};

}  // namespace wx
